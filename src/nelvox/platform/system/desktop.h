#pragma once

#include <functional>
#include <string>
#include <string_view>

// The clipboard, the beep and other programs. Without an application object the clipboard is empty and the
// beep is silent.
namespace nelvox {

[[nodiscard]] std::string clipboardText();
/// Replaces whatever the clipboard held.
void setClipboardText(std::string_view text);

void Beep();

enum class ShellWait { UntilDone, No };

/// Opens a file or link with its associated program. The target is one argument, and no command shell
/// sees it. A failure is passed over.
void shellExecute(std::string_view target, ShellWait wait);

/// Stand-ins, for a host or a test that wants to see these itself. An empty one restores the real thing.
void replaceBeep(std::function<void()> beep);
void replaceShell(std::function<void(std::string_view target, ShellWait wait)> shell);

} // namespace nelvox

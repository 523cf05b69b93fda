#include "nelvox/platform/system/desktop.h"

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/files.h"

#include <QApplication>
#include <QClipboard>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>
#include <utility>

namespace nelvox {

namespace {

std::function<void()> beepStandIn;
std::function<void(std::string_view, ShellWait)> shellStandIn;

bool hasApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

/// Whether it starts like "https:" or "mailto:". A single letter is a drive.
bool hasScheme(std::string_view target)
{
    const std::string lower = lowerCase(target);
    const std::size_t end = lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.");
    return end != std::string::npos && end > 1 && lower[end] == ':' && lower[0] >= 'a';
}

std::string openerArgument(std::string_view target)
{
    if (!fileExists(target) && !folderExists(target)) {
        if (startsWithIgnoringCase(target, "www."))
            return "http://" + std::string(target);
        if (hasScheme(target))
            return std::string(target);
    }
    // The "./" keeps a file's name from being taken for an option or a link.
    const std::string path = nativePath(target);
    return path.starts_with('/') ? path : "./" + path;
}

void awaitEnd(pid_t process)
{
    while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string clipboardText()
{
    return hasApplication() ? QApplication::clipboard()->text().toStdString() : std::string();
}

void setClipboardText(std::string_view text)
{
    if (hasApplication())
        QApplication::clipboard()->setText(QString::fromUtf8(QByteArrayView(text)));
}

void Beep()
{
    if (beepStandIn)
        beepStandIn();
    else if (hasApplication())
        QApplication::beep();
}

void shellExecute(std::string_view target, ShellWait wait)
{
    if (shellStandIn) {
        shellStandIn(target, wait);
        return;
    }
    if (target.empty() || target.find('\0') != std::string_view::npos)
        return;

    std::string opener = "xdg-open";
    std::string argument = openerArgument(target);
    const std::array<char*, 3> arguments{opener.data(), argument.data(), nullptr};
    pid_t process = 0;
    if (posix_spawnp(&process, opener.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return;

    // A child that nobody waits for would stay behind as a zombie.
    if (wait == ShellWait::UntilDone)
        awaitEnd(process);
    else
        std::thread(awaitEnd, process).detach();
}

void replaceBeep(std::function<void()> beep)
{
    beepStandIn = std::move(beep);
}

void replaceShell(std::function<void(std::string_view target, ShellWait wait)> shell)
{
    shellStandIn = std::move(shell);
}

} // namespace nelvox

#pragma once

#include "nelvox/platform/automation/variant.h"

#include <string>
#include <string_view>
#include <type_traits>

// Diagnostic lines for a trace viewer: a top-level window that carries `TraceViewerProperty` with the
// value 1 and takes each line as a copy-data message.
namespace nelvox {

class Form;

inline constexpr std::string_view TraceViewerProperty = "NelvoxTraceViewer";

[[nodiscard]] bool IsTracerWindow(const Form& window);
void FindTracer();
/// Only the first call searches, so a viewer has to be there before the engine is made.
[[nodiscard]] bool TracerPresent();
/// An element that is an array stands for its own elements. Values that are not text-like are left out.
void SendTraceLine(const VariantArray& values);

namespace detail {
void deleteErrorLog();
}

/// Sends one line, if there is a viewer. "$$DELETE" as the first value also deletes the error log.
template <typename First, typename... Rest>
void Trace(const First& first, const Rest&... rest)
{
    if constexpr (std::is_convertible_v<First, std::string_view>) {
        if (std::string_view(first) == "$$DELETE")
            detail::deleteErrorLog();
    }
    if (TracerPresent())
        SendTraceLine(VariantArray(1, Variant(VariantArray{Variant(first), Variant(rest)...})));
}

/// Some procedures write no blank between the line number and "of procedure".
enum class ErrorLineForm { Spaced, RunTogether };

/// Traces the standard line for a failure that ends a procedure.
void traceError(const Error& error, std::string_view procedure, std::string_view className,
                ErrorLineForm form = ErrorLineForm::Spaced);

} // namespace nelvox

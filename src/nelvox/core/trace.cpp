#include "nelvox/core/trace.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/machine.h"

#include <algorithm>
#include <utility>

namespace nelvox {

namespace {

bool searched = false;
WeakRef<Form> viewer;

std::string lineHeader()
{
    return std::string(componentName) + ": " + std::to_string(componentInstance()) + ": " +
           std::to_string(currentThreadId()) + ": " + localTimeStamp() + ": ";
}

void appendValue(std::string& line, const Variant& value)
{
    skipOnError([&] { line += value.toText() + '\t'; });
}

} // namespace

bool IsTracerWindow(const Form& window)
{
    return window.property(TraceViewerProperty) == 1;
}

void FindTracer()
{
    const auto windows = loadedForms();
    const auto found =
        std::ranges::find_if(windows, [](const auto& window) { return IsTracerWindow(*window); });
    viewer = found == windows.end() ? nullptr : *found;
}

bool TracerPresent()
{
    if (!std::exchange(searched, true))
        FindTracer();
    return static_cast<bool>(viewer);
}

void SendTraceLine(const VariantArray& values)
{
    std::string line = lineHeader();
    for (const Variant& value : values) {
        if (const auto* array = value.getIf<VariantArray>()) {
            for (const Variant& element : *array)
                appendValue(line, element);
        } else {
            appendValue(line, value);
        }
    }
    const std::string bytes = toAnsi(line);
    skipOnError([&] { viewer->SendMessage({.uMsg = MessageId::CopyData, .data = bytes}); });
}

void detail::deleteErrorLog()
{
    const std::string log = JoinPath(componentFolder(), std::string(componentName) + "_ErrorLog.txt");
    if (fileExists(log))
        removeFile(log);
}

void traceError(const Error& error, std::string_view procedure, std::string_view className,
                ErrorLineForm form)
{
    // Viewers expect a line number; 0 says that none is kept.
    Trace("Error " + std::to_string(error.number()) + " (" + error.description() + ") in line 0" +
          (form == ErrorLineForm::Spaced ? " " : "") + "of procedure " + std::string(procedure) +
          " of Class Module " + std::string(className));
}

} // namespace nelvox

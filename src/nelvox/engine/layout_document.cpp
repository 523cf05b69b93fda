#include "nelvox/engine/layout_document.h"

#include "nelvox/platform/forms/message_box.h"

#include <algorithm>

namespace nelvox {

namespace {

constexpr std::string_view layoutPath = R"(0a\ui\ui.layout)";

/// The layout's path as the author finds it in the title's folder.
std::string shownLayoutPath()
{
    std::string path(layoutPath);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::shared_ptr<XmlDocument> newDocument(HostDisplayManager& display, std::string_view progId)
{
    if (auto document = std::dynamic_pointer_cast<XmlDocument>(display.NewObject(progId)))
        return document;
    throw Error(ErrorCode::TypeMismatch, std::string(progId));
}

std::shared_ptr<XmlDocument> newDocument(HostDisplayManager& display)
{
    const auto preferred = skipOnError([&] { return newDocument(display, "MSXML2.DOMDocument"); });
    return preferred ? *preferred : newDocument(display, "MSXML.DOMDocument");
}

} // namespace

void LayoutDocument::load(const WeakRef<HostDisplayManager>& display)
{
    release();
    try {
        document_ = newDocument(*display);
    } catch (const Error& error) {
        MsgBox({std::to_string(error.number()).append(crlf) + error.description(), MessageIcon::Critical,
                "Creating DOMDocument"});
        return;
    }

    skipOnError([&] { document_->load(display->resolveMediaPath(layoutPath)); });
    if (const auto& problem = document_->parseError()) {
        MsgBox({"Problem parsing Layout data:\r\n" + shownLayoutPath() + "\r\n" + problem->reason +
                "\r\nline: " + std::to_string(problem->line)});
    }
}

XmlElement LayoutDocument::select(std::string_view xPath) const
{
    if (!document_)
        throw Error(ErrorCode::ObjectNotSet, "no layout is loaded");
    return document_->selectSingleNode(xPath);
}

XmlElement LayoutDocument::root() const
{
    return document_ ? document_->documentElement() : XmlElement();
}

XmlElement LayoutDocument::section(std::string_view tag) const
{
    const XmlElement top = root();
    return top.tagName() == "interface" ? top.child(tag) : XmlElement();
}

} // namespace nelvox

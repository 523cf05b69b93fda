#pragma once

#include "nelvox/core/host_services.h"
#include "nelvox/platform/system/xml.h"

#include <memory>
#include <string_view>

namespace nelvox {

/// The interface layout, which describes every screen of a title in a section of its own.
class LayoutDocument {
public:
    /// Replaces the document. A failure is told to the user in a message box, and leaves nothing to find.
    void load(const WeakRef<HostDisplayManager>& display);
    void release() { document_.reset(); }

    /// Raises an error without a document, or for an invalid expression.
    [[nodiscard]] XmlElement select(std::string_view xPath) const;
    /// These answer nothing where there is none. Only a root called `interface` has sections.
    [[nodiscard]] XmlElement root() const;
    [[nodiscard]] XmlElement section(std::string_view tag) const;

private:
    std::shared_ptr<XmlDocument> document_;
};

} // namespace nelvox

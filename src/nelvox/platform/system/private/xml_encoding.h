#pragma once

#include <string>
#include <string_view>

namespace nelvox {

struct DecodedXml {
    std::string text;    ///< UTF-8. With a problem, only what comes before it.
    std::string problem; ///< Empty if the whole file could be decoded.
};

/// Decodes an XML file by its byte order mark or its declaration.
[[nodiscard]] DecodedXml decodeXml(std::string_view bytes);

} // namespace nelvox

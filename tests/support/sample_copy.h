#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace nelvox::test {

/// The sample title's files as the player needs them, by paths relative to its folder.
[[nodiscard]] std::vector<std::string> sampleFiles();
[[nodiscard]] std::string sampleFile(const std::string& name);

/// A copy of the sample title that may be spoilt.
class SampleCopy : public TempFolder {
public:
    SampleCopy();

    void restore(const std::string& name) const { write(name, sampleFile(name)); }

    /// Under the sanitizers, pixels cost more than all else. These leave few of them.
    void shrinkStage() const;
    void shrinkIllustrations() const;
};

} // namespace nelvox::test

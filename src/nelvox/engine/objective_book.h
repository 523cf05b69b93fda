#pragma once

#include "nelvox/core/host_services.h"
#include "nelvox/core/objective.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nelvox {

/// The chapters' objectives, and the learner's progress through them. It holds nothing itself: the lists are
/// globals of the host, and the page flags go into the host's record of the current user.
class ObjectiveBook {
public:
    struct Declaration {
        std::string_view title;
        std::int16_t startPage = 0;
        std::int16_t level = 0;
        std::int16_t arrayIndex = 0;
    };

    explicit ObjectiveBook(HostDisplayManager& display) : display_(display) {}

    /// A chapter's first objective brings the rows "Begin Chapter" and "Introduction" with it.
    void declare(std::string_view chapterId, const Declaration& objective);
    /// Gives the rows their last pages and stored flags, up to the first chapter that has no list.
    void initialize();

    /// These initialise the book if it needs it.
    void touchPage(std::string_view chapterId, int page);
    [[nodiscard]] std::string topicTitle(std::string_view chapterId, int page);

    /// Stores every row that has flags, except the how-to chapter's. Raises an error at a chapter without
    /// a list.
    void storeAll();

private:
    [[nodiscard]] std::shared_ptr<VariantCollection> listOf(std::string_view chapterId) const;
    void dropBuiltInRows(std::string_view chapterId);
    void initializeRows(const Objectives& rows);
    void endRowAt(cObjective& row, int lastPage);
    [[nodiscard]] Objectives rowsCovering(std::string_view chapterId, int page);
    void store(const cObjective& row);
    [[nodiscard]] Sharing sharingOf(const cObjective& row) const;

    HostDisplayManager& display_;
};

/// Whether the learner has seen every page of the chapter, apart from its opening page. A chapter without
/// objectives is never complete.
[[nodiscard]] bool isChapterComplete(const GlobalSource& source, std::string_view chapterId);

} // namespace nelvox

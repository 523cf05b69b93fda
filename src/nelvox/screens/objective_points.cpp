#include "nelvox/screens/objective_points.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/objective.h"
#include "nelvox/widgets/link_text.h"

#include <algorithm>

namespace nelvox {
namespace {

Objectives shownObjectives(EngineServices& engine)
{
    Objectives rows = objectivesOf(engine, upperCase(engine.GetGlobal(globals::chapterId).toText()));
    std::erase_if(rows, [&engine](const auto& row) {
        return row->IsChapterRow || (engine.filtered() && !engine.IsUnfilteredTopic(row->Level));
    });
    return rows;
}

/// What a row of the first column leaves free before the second.
constexpr int columnGap = 16;

/// The second column never holds a single row.
int rowsInFirstColumn(int rows, int maxPoints)
{
    return rows == maxPoints + 1 ? maxPoints - 1 : maxPoints;
}

} // namespace

void LoadObjectivePoints(WidgetOwner& screen, const XmlElement& node)
{
    const int margin = node.requiredPixels("margin");
    const int firstTop = node.requiredPixels("y");
    const int maxPoints = node.requiredPixels("maxpoints");
    Point position{node.requiredPixels("x"), firstTop};

    const Objectives objectives = shownObjectives(screen.libmgr());
    const int firstColumn = rowsInFirstColumn(static_cast<int>(objectives.size()), maxPoints);
    // In two columns, a row that wraps does so inside its column, and both columns are as wide.
    const bool twoColumns = std::ssize(objectives) > firstColumn;
    const int textWidth = twoColumns ? node.requiredPixels("overflowx") - position.x -
                                           node.pixels("textoffsetx").value_or(0) - columnGap
                                     : 0;
    int number = 0;
    for (const auto& objective : objectives) {
        if (number == firstColumn)
            position = {node.requiredPixels("overflowx"), node.requiredPixels("overflowy")};
        if (++number == 1)
            position.y = firstTop;

        const auto row = std::make_shared<UILinkTextV2>();
        row->initialize(screen, node);
        row->showObjective(*objective);
        row->setID("Obj_" + std::to_string(number));
        row->X = position.x;
        row->Y = position.y;
        row->TextWidth = std::max(textWidth, 0);

        const int height = row->Draw(*screen.libmgr().stage(), UILinkTextV2::Pass::MeasureOnly);
        position.y = roundToPixels(saturatedSum(position.y + margin, height));
        screen.zlist().Add(row, row->ID());
    }
}

} // namespace nelvox

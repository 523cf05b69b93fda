#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/engine/chapter_column.h"

#include <memory>

namespace nelvox {

/// Fills one screen's lists from a section of the layout. It never fails: a widget that stops halfway
/// through its element is added as far as it got, and an id or key name that is taken keeps its first holder.
class ScreenBuilder {
public:
    ScreenBuilder(const EngineServices& engine, LessonFilter& filter, WidgetOwner& owner, WidgetList& zlist,
                  HotKeys& hotkeys)
        : engine_(engine), owner_(owner), zlist_(zlist), hotkeys_(hotkeys), chapters_(engine, filter)
    {}

    /// Cleans up the widgets of an earlier build. Their screen keeps its hot keys.
    void build(const XmlElement& section);

private:
    void addBackground(const XmlElement& section);
    void addElement(const XmlElement& element);
    template <typename T>
    std::shared_ptr<T> addWidget(const XmlElement& element);
    void addOptionMenu(const XmlElement& element);
    void addHotKey(const XmlElement& element);

    const EngineServices& engine_;
    WidgetOwner& owner_;
    WidgetList& zlist_;
    HotKeys& hotkeys_;
    ChapterColumn chapters_;
};

} // namespace nelvox

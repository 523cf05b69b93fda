#include "nelvox/platform/forms/controls.h"

#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/window_peer.h"
#include "nelvox/platform/graphics/qt/glyphs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace nelvox {

namespace {

// Every colour is given, so that a title looks the same under every desktop theme.
constexpr auto look = R"(
    QListView, QLineEdit {
        border: 1px solid #b4bcc6; background: white; color: #1c2430; outline: 0;
        selection-background-color: #2468c8; selection-color: white;
    }
    QLineEdit { padding: 0 4px; }
    QLineEdit:focus { border-color: #2468c8; }
    QListView::item { padding: 3px 5px; border: 0; }
    QListView::item:hover { background: #e9f0fa; color: #1c2430; }
    QListView::item:selected { background: #2468c8; color: white; }
    QScrollBar { width: 12px; margin: 0; border: 0; background: white; }
    QScrollBar::handle { min-height: 28px; margin: 2px; border-radius: 4px; background: #c2c9d2; }
    QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #939eab; }
    QScrollBar::add-line, QScrollBar::sub-line { height: 0; border: 0; }
    QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

class ListWidget : public QListWidget {
public:
    ListWidget()
    {
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(ScrollPerItem);
    }

    /// The toolkit lays a list out only when it is shown, but its top entry is set before that.
    QScrollBar& settledScrollBar()
    {
        if (!isVisible()) {
            ensurePolished();
            QResizeEvent resize(size(), size());
            QCoreApplication::sendEvent(this, &resize);
            scheduleDelayedItemsLayout();
        }
        executeDelayedItemsLayout();
        return *verticalScrollBar();
    }
};

template <typename Widget>
std::unique_ptr<WindowPeer> peerWith(std::string name)
{
    auto widget = std::make_unique<Widget>();
    widget->setStyleSheet(look);
    return std::make_unique<WindowPeer>(std::move(name), std::move(widget));
}

ListWidget& listOf(const ListBox& box)
{
    return static_cast<ListWidget&>(box.peer().widget());
}

QListWidgetItem& entryOf(const ListBox& box, int index)
{
    if (QListWidgetItem* item = listOf(box).item(index))
        return *item;
    throw Error(ErrorCode::OutOfRange, box.Name());
}

QLineEdit& editorOf(const TextBox& box)
{
    return static_cast<QLineEdit&>(box.peer().widget());
}

template <typename Widget, typename Signal>
void forward(Widget& widget, Signal signal, Window& window, Event<>& event)
{
    QObject::connect(&widget, signal, &window.peer(), [&window, &event] {
        const auto alive = window.keepAlive();
        event.raise();
    });
}

} // namespace

TextControl::TextControl(std::unique_ptr<WindowPeer> peer) : Window(std::move(peer))
{
    setFont({});
}

void TextControl::setFont(Font font)
{
    font_ = std::move(font);
    peer().widget().setFont(toQFont(font_));
}

ListBox::ListBox(std::string name) : TextControl(peerWith<ListWidget>(std::move(name)))
{
    forward(listOf(*this), &QListWidget::itemSelectionChanged, *this, Click);
    forward(listOf(*this), &QListWidget::itemDoubleClicked, *this, DblClick);
}

void ListBox::Clear()
{
    const QSignalBlocker noClick(listOf(*this));
    listOf(*this).clear();
}

void ListBox::AddItem(std::string_view text)
{
    listOf(*this).addItem(toQt(text));
}

int ListBox::ListCount() const
{
    return listOf(*this).count();
}

std::string ListBox::List(int index) const
{
    return entryOf(*this, index).text().toStdString();
}

int ListBox::ItemData(int index) const
{
    return entryOf(*this, index).data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int data)
{
    QListWidgetItem& entry = entryOf(*this, index);
    // The data is not shown, and a view that hears of a change lays all its rows out again.
    const QSignalBlocker unseen(listOf(*this).model());
    entry.setData(Qt::UserRole, data);
}

int ListBox::ListIndex() const
{
    const QModelIndexList selected = listOf(*this).selectionModel()->selectedIndexes();
    return selected.isEmpty() ? noSelection : selected.front().row();
}

void ListBox::setListIndex(int index)
{
    if (index == ListIndex())
        return;
    ListWidget& list = listOf(*this);
    QListWidgetItem* entry = index == noSelection ? nullptr : &entryOf(*this, index);
    {
        const QSignalBlocker notYet(list);
        list.settledScrollBar();
        list.setCurrentItem(entry, QItemSelectionModel::ClearAndSelect);
        list.scrollToItem(entry);
    }
    const auto alive = keepAlive();
    Click.raise();
}

std::string ListBox::Text() const
{
    const int index = ListIndex();
    return index == noSelection ? std::string() : List(index);
}

int ListBox::TopIndex() const
{
    return listOf(*this).settledScrollBar().value();
}

void ListBox::setTopIndex(int index)
{
    if (index != 0)
        entryOf(*this, index);
    listOf(*this).settledScrollBar().setValue(index);
}

TextBox::TextBox(std::string name) : TextControl(peerWith<QLineEdit>(std::move(name)))
{
    forward(editorOf(*this), &QLineEdit::textChanged, *this, Change);
}

std::string TextBox::Text() const
{
    return editorOf(*this).text().toStdString();
}

void TextBox::setText(std::string_view text)
{
    const auto alive = keepAlive();
    editorOf(*this).setText(toQt(text));
}

} // namespace nelvox

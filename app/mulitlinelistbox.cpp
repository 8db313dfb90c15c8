/*
 * Holds coloured multi-line entries in a list model, draws them and feeds them to the view in
 * batches. AddItem puts an entry into pending_ and starts a one-shot timer, whose tick runs
 * FlushPendingItems to move the whole batch into the model with one insert. Row numbers run
 * through both stores, inserted entries first and waiting ones after them. quiet_ marks selection
 * changes made by the program, so that only the operator's are signalled, and selectOnInsert_
 * holds a chosen row until its entry is in the model.
 */
#include "mulitlinelistbox.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The text starts this far below the top of its entry.
constexpr int kTextOffset = 2;
// Room after the longest line, so its last character is not cut by the edge.
constexpr int kRightMargin = 4;

}  // namespace

int MulitLineListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an entry, and entries of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant MulitLineListModel::data(const QModelIndex& index, int role) const
{
    const ListItemData* item = index.isValid() ? Item(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole: return item->text;
    // An entry that was not measured has an invalid size; the empty variant leaves the measuring
    // to the delegate.
    case Qt::SizeHintRole: return item->size.isValid() ? QVariant(item->size) : QVariant();
    case TextColourRole: return item->textColour;
    case BackColourRole: return item->backColour;
    default: return {};
    }
}

const ListItemData* MulitLineListModel::Item(int row) const
{
    // The pointer leads into the vector, so it holds only until the next Append or Clear.
    return row >= 0 && static_cast<size_t>(row) < items_.size() ? &items_[static_cast<size_t>(row)] : nullptr;
}

void MulitLineListModel::Append(std::vector<ListItemData> items)
{
    // Without items the last row below would be first - 1, which is no valid range for
    // beginInsertRows.
    if (items.empty())
        return;
    const int first = static_cast<int>(items_.size());
    // Both ends are inclusive: 3 items added to 10 give rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(items.size()) - 1);
    items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    endInsertRows();
}

void MulitLineListModel::Clear()
{
    beginResetModel();
    items_.clear();
    items_.shrink_to_fit();
    endResetModel();
}

MulitLineItemDelegate::MulitLineItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QFont MulitLineItemDelegate::ItemFont()
{
    // 宋体 at 13 pixels; where it is missing, a CJK face of the system.
    QFont font;
    font.setFamilies({"宋体", "SimSun", "Noto Sans CJK SC"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}

// The longest line gives the width and the number of lines the height: three lines at a line
// spacing of 15 pixels are 3 * 15 + 2 = 47 high.
QSize MulitLineItemDelegate::Measure(const QString& text)
{
    const QFontMetrics metrics(ItemFont());
    int lines = 0;
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++lines;
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    // An empty text still takes one line.
    return QSize(width + kRightMargin, std::max(lines, 1) * metrics.lineSpacing() + kTextOffset);
}

void MulitLineItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QVariant text = index.data(Qt::DisplayRole);
    const QVariant textColour = index.data(MulitLineListModel::TextColourRole);
    const QVariant backColour = index.data(MulitLineListModel::BackColourRole);
    // An entry without its record is not drawn.
    if (!text.isValid() || !textColour.isValid() || !backColour.isValid())
        return;

    // A selected entry shows its two colours swapped.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor ink = (selected ? backColour : textColour).value<QColor>();
    const QColor paper = (selected ? textColour : backColour).value<QColor>();

    // The view paints its entries with one painter, so font and pen are put back afterwards.
    painter->save();
    painter->fillRect(option.rect, paper);
    painter->setFont(ItemFont());
    painter->setPen(ink);
    // Plain drawText keeps "&" as it is and breaks lines only at "\n".
    painter->drawText(option.rect.adjusted(0, kTextOffset, 0, 0), Qt::AlignLeft | Qt::AlignTop, text.toString());
    painter->restore();
}

QSize MulitLineItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    // The size stored with the entry spares measuring its text again at every layout.
    const QVariant size = index.data(Qt::SizeHintRole);
    if (size.isValid())
        return size.toSize();
    return Measure(index.data(Qt::DisplayRole).toString());
}

CMulitLineListBox::CMulitLineListBox(Style style, QWidget* parent)
    : QListView(parent), style_(style), model_(new MulitLineListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Entries differ in their number of lines; uniform sizes would give them all the size of one.
    setUniformItemSizes(false);
    // Scrolling by pixels lets an entry taller than the view be read to its end.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::StyledPanel);
    if (style_ == Style::OwnerDraw)
        setItemDelegate(new MulitLineItemDelegate(this));

    insertTimer_.setSingleShot(true);
    insertTimer_.setInterval(kInsertTickMs);
    connect(&insertTimer_, &QTimer::timeout, this, &CMulitLineListBox::FlushPendingItems);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (quiet_)
            return;
        // The operator's choice replaces a row still waiting. It is dropped before GetCurSel is
        // called, which would otherwise report the waiting row.
        selectOnInsert_ = -1;
        signalled_ = true;
        Q_EMIT SelectionChanged(GetCurSel());
    });
}

void CMulitLineListBox::AddItem(const std::string& text, const QColor& textColour, const QColor& backColour)
{
    ListItemData item;
    item.text = QString::fromStdString(text);
    item.textColour = textColour;
    item.backColour = backColour;
    // The style measures the entries it draws itself.
    if (style_ == Style::OwnerDraw)
        item.size = MulitLineItemDelegate::Measure(item.text);
    pending_.push_back(std::move(item));
    // A running timer is not restarted, so a steady stream of entries cannot keep putting off the
    // tick.
    if (!insertTimer_.isActive())
        insertTimer_.start();
}

int CMulitLineListBox::GetCount() const
{
    return model_->rowCount() + static_cast<int>(pending_.size());
}

void CMulitLineListBox::ResetContent()
{
    quiet_ = true;
    // With the timer stopped and the waiting entries dropped, no later tick brings old lines into
    // the emptied list.
    insertTimer_.stop();
    pending_.clear();
    selectOnInsert_ = -1;
    model_->Clear();
    quiet_ = false;
}

const ListItemData* CMulitLineListBox::Item(int row) const
{
    if (const ListItemData* item = model_->Item(row))
        return item;
    // With 10 rows inserted and 3 waiting, row 11 is pending_[1]; a negative row stays negative
    // here and yields nullptr.
    const int waiting = row - model_->rowCount();
    return waiting >= 0 && static_cast<size_t>(waiting) < pending_.size() ? &pending_[static_cast<size_t>(waiting)]
                                                                         : nullptr;
}

std::string CMulitLineListBox::GetText(int row) const
{
    const ListItemData* item = Item(row);
    return item ? item->text.toStdString() : std::string();
}

int CMulitLineListBox::GetCurSel() const
{
    // A chosen row that still waits already counts as selected, although the view shows the
    // earlier selection until the insert.
    if (selectOnInsert_ >= 0)
        return selectOnInsert_;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void CMulitLineListBox::SetCurSel(int row)
{
    // With 10 rows inserted and 3 waiting, rows 10 to 12 are only noted here; 13 or -1 goes on to
    // SelectQuietly and clears the selection.
    if (row >= model_->rowCount() && row < GetCount()) {
        selectOnInsert_ = row;
        return;
    }
    selectOnInsert_ = -1;
    SelectQuietly(row);
}

void CMulitLineListBox::SelectQuietly(int row)
{
    // selectionChanged arrives while the calls below run, so quiet_ has to be set around them.
    quiet_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearSelection();
    } else {
        const QModelIndex index = model_->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    quiet_ = false;
}

void CMulitLineListBox::mousePressEvent(QMouseEvent* event)
{
    // A click on the row already selected changes no selection, yet it is
    // the operator's choice of that row: the newest line, which the program
    // selects itself, must still decode when clicked.
    signalled_ = false;
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // If the base handler changed the selection, the connected lambda has already signalled it;
    // signalled_ prevents a second signal for the same click.
    if (!signalled_ && index.isValid() && GetCurSel() == index.row())
        Q_EMIT SelectionChanged(index.row());
}

bool CMulitLineListBox::AtBottom() const
{
    const QScrollBar* bar = verticalScrollBar();
    // A list too short to scroll has value and maximum equal, so it counts as being at the bottom.
    return bar->value() >= bar->maximum();
}

void CMulitLineListBox::FlushPendingItems()
{
    // ScrollToBottom also calls this directly, and a tick still due would then find nothing to do.
    insertTimer_.stop();
    if (pending_.empty())
        return;
    // Without a row to select, follow the newest line only when the operator
    // has not scrolled up to read.
    const bool follow = AtBottom();
    // The new rows can raise the scroll bar's maximum, so follow must be read before this. The
    // exchange empties pending_ before the insert, so no entry counts as both waiting and
    // inserted.
    model_->Append(std::exchange(pending_, {}));
    if (selectOnInsert_ >= 0)
        SelectQuietly(std::exchange(selectOnInsert_, -1));
    else if (follow)
        scrollToBottom();
}

void CMulitLineListBox::ScrollToBottom()
{
    // Entries still waiting have no row in the view yet, so scrolling first would stop short of
    // them.
    FlushPendingItems();
    scrollToBottom();
}

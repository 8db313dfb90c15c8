#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QSize>
#include <QStyledItemDelegate>
#include <QTimer>

#include <string>
#include <vector>

// One entry of a list: a text of one or more lines in colours of its own.
struct ListItemData {
    QString text;
    QColor textColour = QColor(0, 0, 0);
    QColor backColour = QColor(255, 255, 255);
    QSize size;  // measured once, when the entry is added
};

// The entries of one list box. The colours are offered in roles of their
// own, so a list drawn by the style shows its system colours.
class MulitLineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TextColourRole = Qt::UserRole + 1, BackColourRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const ListItemData* Item(int row) const;
    void Append(std::vector<ListItemData> items);
    void Clear();

private:
    std::vector<ListItemData> items_;
};

// Draws an entry in its colours, swapped while it is selected: every line of
// its text from 2 pixels below the top, nothing wrapped, "&" shown as it is.
class MulitLineItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MulitLineItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font every entry is drawn and measured in.
    static QFont ItemFont();
    // The room the text takes in that font, the 2-pixel offset included.
    static QSize Measure(const QString& text);
};

// The list box of both frame lists. OwnerDraw draws multi-line coloured
// entries (list 2000); Plain leaves drawing to the style, in its colours
// (list 2001). Lines added in a burst are inserted together on the next tick
// of a short timer, so the window stays responsive however fast they come;
// unless a row is selected with SetCurSel, the view follows the newest line
// only while it was scrolled to the bottom. Window thread only.
class CMulitLineListBox : public QListView {
    Q_OBJECT
public:
    enum class Style { OwnerDraw, Plain };

    explicit CMulitLineListBox(Style style, QWidget* parent = nullptr);

    // Appends an entry; the text is kept as it is.
    void AddItem(const std::string& text, const QColor& textColour, const QColor& backColour);
    // Entries in the list, those waiting for the next tick included.
    int GetCount() const;
    // Empties the list, waiting entries included; the selection goes with it
    // without a SelectionChanged.
    void ResetContent();
    // The text of an entry as UTF-8; empty for a row the list does not have.
    std::string GetText(int row) const;
    // The selected row, -1 for none.
    int GetCurSel() const;
    // Selects row and scrolls it into view, or selects none with -1. This is
    // the program's own choice, not the operator's: no SelectionChanged. A
    // row still waiting for the insert tick is selected when it is inserted,
    // unless the operator selects another before.
    void SetCurSel(int row);
    // Inserts the waiting entries now.
    void FlushPendingItems();
    // Inserts the waiting entries and shows the last one.
    void ScrollToBottom();

    const ListItemData* Item(int row) const;
    Style ListStyle() const { return style_; }

    // How long added entries may wait to be inserted together.
    static constexpr int kInsertTickMs = 20;

Q_SIGNALS:
    // The operator selected an entry (row), or none (-1); a click on the
    // entry already selected counts as selecting it.
    void SelectionChanged(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool AtBottom() const;
    // Selects an inserted row, or none, without SelectionChanged.
    void SelectQuietly(int row);

    Style style_;
    MulitLineListModel* model_;
    std::vector<ListItemData> pending_;
    QTimer insertTimer_;
    int selectOnInsert_ = -1;  // a waiting row SetCurSel chose
    bool quiet_ = false;       // the selection changes by the program's hand
    bool signalled_ = false;   // a SelectionChanged went out
};

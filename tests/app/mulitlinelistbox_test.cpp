/*
 * Exercises a list box that queues new entries and lays them out on a later tick, and the delegate
 * that measures and paints its multi-line coloured entries. Each test builds its own list, adds
 * entries and, apart from the burst test, calls Settle so that the model holds them before it is
 * indexed. Appearance is checked off screen: PaintEntry draws one entry into an image, and the
 * tests look there for exact colours or dark pixels. The remaining tests read scroll position,
 * selection and counts from the list itself.
 */
#include "app/mulitlinelistbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windowfixture.h"

namespace {

// RowsWith compares these for equality, so a blended pixel at the edge of smoothed text does not
// count as ink, only a fully coloured one does.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);

// Rows, from top to bottom, in which the image holds a pixel of colour.
std::vector<int> RowsWith(const QImage& image, const QColor& colour, const QRect& area)
{
    std::vector<int> rows;
    // QRect's bottom and right are inclusive, hence <=. The break adds a row once at most, so the
    // result is ascending and front() and back() are the highest and lowest inked rows.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

class ListBoxTest : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is constructed, and the test bodies
    // construct their lists after this.
    ListBoxTest() { apptest::Application(); }

    // Lets the insert tick pass.
    static void Settle(CMulitLineListBox& list)
    {
        // Flushing first puts the waiting entries into the model without a wait for the timer; the
        // event pass then handles what that has posted.
        list.FlushPendingItems();
        QApplication::processEvents();
    }

    // Paints one entry through the list's delegate onto a white image.
    static QImage PaintEntry(CMulitLineListBox& list, int row, bool selected)
    {
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        const QSize size = list.itemDelegate()->sizeHint(option, index);
        // The image is 20 pixels wider than the hint, which leaves a strip right of the text where
        // the background can be checked.
        option.rect = QRect(QPoint(0, 0), size + QSize(20, 0));
        option.state = selected ? QStyle::State_Selected | QStyle::State_Enabled : QStyle::State_Enabled;
        QImage image(option.rect.size(), QImage::Format_RGB32);
        // This shade is none of the colours the tests look for, so a black, white or green pixel
        // must come from the delegate.
        image.fill(QColor(10, 20, 30));
        QPainter painter(&image);
        list.itemDelegate()->paint(&painter, option, index);
        painter.end();
        return image;
    }
};

TEST_F(ListBoxTest, AMultiLineEntryIsMeasuredAndDrawnWhole)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    list.AddItem("ff ff 18 b2\n发行商代码：01 02\nOBU状态：00 00", kGreen, kWhite);
    Settle(list);

    const QFontMetrics metrics(MulitLineItemDelegate::ItemFont());
    const QSize size = list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0));
    // Three lines plus the 2 pixels above them: with a line spacing of 15 the entry is 47 high.
    EXPECT_EQ(size.height(), 3 * metrics.lineSpacing() + 2);

    // Ink reaches into each of the three line bands and none is cut off.
    const QImage image = PaintEntry(list, 0, false);
    const std::vector<int> rows = RowsWith(image, kGreen, image.rect());
    ASSERT_FALSE(rows.empty());
    for (int line = 0; line < 3; ++line) {
        // With a spacing of 15 the bands are rows 2 to 16, 17 to 31 and 32 to 46.
        const int top = 2 + line * metrics.lineSpacing();
        const int bottom = top + metrics.lineSpacing() - 1;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](int y) { return y >= top && y <= bottom; }))
            << "line " << line;
    }
    EXPECT_LT(rows.back(), image.height());
    // Nothing is drawn in the 2 pixels above the text.
    EXPECT_GE(rows.front(), 2);

    // An empty text still takes one line.
    list.AddItem("", kGreen, kWhite);
    Settle(list);
    EXPECT_EQ(list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(1, 0)).height(),
              metrics.lineSpacing() + 2);
}

TEST_F(ListBoxTest, ASelectedEntryShowsItsColoursSwapped)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    list.AddItem("ff ff 81 4c 01", kBlack, kWhite);
    Settle(list);

    const QImage plain = PaintEntry(list, 0, false);
    // The corner lies in the 2 pixels above the text, so it shows the background alone.
    EXPECT_EQ(plain.pixelColor(0, 0), kWhite);
    EXPECT_FALSE(RowsWith(plain, kBlack, plain.rect()).empty());

    const QImage selected = PaintEntry(list, 0, true);
    EXPECT_EQ(selected.pixelColor(0, 0), kBlack);
    // The last pixel is in the strip beyond the size hint: the background has to fill the whole
    // rectangle given, not just the text's part.
    EXPECT_EQ(selected.pixelColor(selected.width() - 1, selected.height() - 1), kBlack);
    EXPECT_FALSE(RowsWith(selected, kWhite, selected.rect()).empty());
}

TEST_F(ListBoxTest, AmpersandsAreDrawnAsTheyAre)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    list.AddItem("&", kBlack, kWhite);
    list.AddItem("&&&&&&", kBlack, kWhite);
    Settle(list);
    // A mnemonic reading would draw nothing for "&" and half the marks for "&&&&&&".
    const QImage one = PaintEntry(list, 0, false);
    const QImage six = PaintEntry(list, 1, false);
    // Gives the rightmost dark column, or -1 without ink. It tests lightness so that smoothed
    // edges count too; the image's initial fill would also count as dark, so the delegate must
    // have painted the background everywhere.
    auto inkColumns = [](const QImage& image) {
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).lightness() < 128)
                    last = x;
        return last;
    };
    EXPECT_GE(inkColumns(one), 0);
    const QFontMetrics metrics(MulitLineItemDelegate::ItemFont());
    // The sixth mark begins after five advances. With an advance of 10 the ink must pass column
    // 48, while three marks would end near 30.
    EXPECT_GT(inkColumns(six), 5 * metrics.horizontalAdvance(QStringLiteral("&")) - 2);
}

TEST_F(ListBoxTest, APlainListKeepsTheRecordsButDrawsInSystemColours)
{
    CMulitLineListBox list(CMulitLineListBox::Style::Plain);
    list.AddItem("上行 BST", kGreen, kWhite);
    Settle(list);
    // The plain style keeps another delegate and leaves the colour and size roles unset, so the
    // colours survive only in the record that Item returns.
    EXPECT_EQ(dynamic_cast<MulitLineItemDelegate*>(list.itemDelegate()), nullptr);
    const QModelIndex index = list.model()->index(0, 0);
    EXPECT_FALSE(index.data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(index.data(Qt::SizeHintRole).isValid());
    ASSERT_NE(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(0)->textColour, kGreen);
    EXPECT_EQ(list.GetText(0), "上行 BST");
}

TEST_F(ListBoxTest, ABurstWaitsForTheTickAndKeepsItsOrder)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    for (int i = 0; i < 10000; ++i)
        list.AddItem("line " + std::to_string(i), kGreen, kWhite);
    // Nothing is laid out while the lines come in; they count all the same.
    EXPECT_EQ(list.model()->rowCount(), 0);
    // GetCount and GetText include the waiting entries, unlike the model, so index 9999 is valid
    // before the tick.
    EXPECT_EQ(list.GetCount(), 10000);
    EXPECT_EQ(list.GetText(9999), "line 9999");

    // Waiting for events lets the loop sleep until the timer fires instead of spinning.
    while (list.model()->rowCount() == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The loop ends at the first tick that adds rows, so the full count here shows that one tick
    // takes the whole queue.
    ASSERT_EQ(list.model()->rowCount(), 10000);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(list.GetText(i), "line " + std::to_string(i));
}

TEST_F(ListBoxTest, FollowsTheNewestLineOnlyFromTheBottom)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    // The small fixed size makes a hundred two-line entries overflow, without which there would be
    // no scroll range to test.
    list.resize(300, 200);
    list.show();
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            list.AddItem("line\nsecond line", kGreen, kWhite);
        Settle(list);
    };
    QScrollBar* bar = list.verticalScrollBar();

    add(100);
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolled up to read: new lines do not move the view.
    bar->setValue(bar->maximum() / 3);
    const int reading = bar->value();
    add(50);
    EXPECT_EQ(bar->value(), reading);
    EXPECT_GT(bar->maximum(), reading);

    // Back at the bottom: the view follows again.
    bar->setValue(bar->maximum());
    add(50);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The three batches of 100, 50 and 50 make 199 the last row.
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(list.model()->index(199, 0))));
}

TEST_F(ListBoxTest, SelectingByMouseSignalsAndEmptyingDoesNot)
{
    CMulitLineListBox list(CMulitLineListBox::Style::OwnerDraw);
    list.resize(300, 200);
    list.show();
    for (int i = 0; i < 3; ++i)
        list.AddItem("line " + std::to_string(i), kGreen, kWhite);
    Settle(list);

    std::vector<int> selections;
    QObject::connect(&list, &CMulitLineListBox::SelectionChanged, [&](int row) { selections.push_back(row); });

    // The row's rectangle exists only once the entry is laid out, hence the Settle before it.
    const QPoint centre = list.visualRect(list.model()->index(1, 0)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // At the release the left button is what changed but is no longer held, so the set of held
        // buttons is empty.
        QMouseEvent event(type, centre, list.viewport()->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_EQ(list.GetCurSel(), 1);

    // New lines leave the operator's selection where it is.
    list.AddItem("line 3", kGreen, kWhite);
    Settle(list);
    EXPECT_EQ(list.GetCurSel(), 1);

    // This entry is still queued when the list is emptied. ResetContent has to drop it as well, or
    // the next Settle would bring it back as row 0.
    list.AddItem("waiting", kGreen, kWhite);
    list.ResetContent();
    Settle(list);
    // Still the single click: neither the added lines nor the reset has signalled.
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
    // A row past the end yields an empty text.
    EXPECT_EQ(list.GetText(0), "");
}

}  // namespace

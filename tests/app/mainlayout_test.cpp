#include "app/mainlayout.h"

#include <gtest/gtest.h>

#include "app/controlids.h"
#include "app/dialogunits.h"

namespace {

using mainlayout::Rect;
using mainlayout::Rects;
using mainlayout::Size;

Rect Dlu(int x, int y, int w, int h)
{
    const QRect r = dialogunits::ToPixels(x, y, w, h);
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The controls as the window first places them, in a 1026 x 593 client area.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest()
    {
        rects[kCtlBanner] = Dlu(0, 0, 585, 29);
        rects[kCtlPanelGroup] = Dlu(3, 27, 116, 269);
        rects[kCtlPerfTestGroup] = Dlu(66, 215, 6, 9);
        rects[kCtlPerfTestButton] = Dlu(66, 215, 6, 9);
        rects[kCtlMakeTestLogButton] = Dlu(31, 316, 59, 17);
        Rect list = Dlu(124, 81, 325, 223);
        list.bottom += 5;
        rects[kCtlFrameList] = list;
        rects[kCtlDecodePane] = Dlu(453, 78, 132, 226);
        rects[kCtlFrameDecodeLabel] = Dlu(461, 33, 50, 10);
        rects[kCtlAirFrameLabel] = Dlu(125, 252, 50, 10);
        rects[kCtlAirFrameList] = Dlu(124, 289, 8, 14);
        rects[kCtlAirDecodePane] = Dlu(0, 0, 0, 0);
        rects[kCtlAirDecodeLabel] = Dlu(454, 290, 50, 10);
        rects[kCtlSerialFrameLabel] = Dlu(131, 89, 50, 10);
        record = mainlayout::RecordLayout(rects, client);
    }

    const Size client{dialogunits::ToPixelsX(kDialogWidthDu), dialogunits::ToPixelsY(kDialogHeightDu)};
    Rects rects;
    mainlayout::Record record;
};

TEST_F(LayoutTest, AtTheFirstSizeNothingMoves)
{
    EXPECT_EQ(client.width, 1026);
    EXPECT_EQ(client.height, 593);
    EXPECT_EQ(mainlayout::MoveLayout(record, rects, client), rects);
}

TEST_F(LayoutTest, TheFrameListTakesWhatTheFixedPartsLeave)
{
    for (const Size size : {Size{1920, 1040}, Size{1280, 720}}) {
        const Rects moved = mainlayout::MoveLayout(record, rects, size);
        const int dw = size.width - client.width;
        const int dh = size.height - client.height;
        SCOPED_TRACE(size.width);

        // The panel keeps its width and grows downwards.
        const Rect panel = moved.at(kCtlPanelGroup);
        EXPECT_EQ(panel.Width(), rects[kCtlPanelGroup].Width());
        EXPECT_EQ(panel.bottom, rects[kCtlPanelGroup].bottom + dh);

        // The decode pane keeps its width at the right edge; the list fills
        // the rest in both directions.
        const Rect pane = moved.at(kCtlDecodePane);
        const Rect list = moved.at(kCtlFrameList);
        EXPECT_EQ(pane.Width(), rects[kCtlDecodePane].Width());
        EXPECT_EQ(pane.right, rects[kCtlDecodePane].right + dw);
        EXPECT_EQ(pane.bottom, rects[kCtlDecodePane].bottom + dh);
        EXPECT_EQ(list.left, rects[kCtlFrameList].left);
        EXPECT_EQ(list.top, rects[kCtlFrameList].top);
        EXPECT_EQ(list.right, rects[kCtlFrameList].right + dw);
        EXPECT_EQ(list.bottom, rects[kCtlFrameList].bottom + dh);
        EXPECT_EQ(pane.left - list.right, rects[kCtlDecodePane].left - rects[kCtlFrameList].right);

        // The banner keeps its height and grows in width.
        EXPECT_EQ(moved.at(kCtlBanner).Height(), rects[kCtlBanner].Height());
        EXPECT_EQ(moved.at(kCtlBanner).right, rects[kCtlBanner].right + dw);

        // The test-log button rides with the panel's lower edge and stays
        // just below the client area.
        const Rect button = moved.at(kCtlMakeTestLogButton);
        EXPECT_EQ(button.top, size.height);
        EXPECT_EQ(button.Height(), rects[kCtlMakeTestLogButton].Height());

        // Labels keep their size.
        EXPECT_EQ(moved.at(kCtlFrameDecodeLabel).Width(), rects[kCtlFrameDecodeLabel].Width());
        EXPECT_EQ(moved.at(kCtlFrameDecodeLabel).left, list.right + (rects[kCtlFrameDecodeLabel].left -
                                                                     rects[kCtlFrameList].right));
        // Controls outside the rules stay.
        EXPECT_EQ(moved.at(kCtlSerialFrameLabel), rects[kCtlSerialFrameLabel]);
    }
}

TEST_F(LayoutTest, AnExactPlaceAtFullHd)
{
    const Rects moved = mainlayout::MoveLayout(record, rects, Size{1920, 1040});
    // 124,81 325x223 dialog units is 217,152 to 786,570 in pixels, the list
    // 5 pixels taller; the client grew by 894 x 447.
    EXPECT_EQ(moved.at(kCtlFrameList), (Rect{217, 152, 1680, 1022}));
    EXPECT_EQ(moved.at(kCtlDecodePane), (Rect{1687, 146, 1918, 1017}));
}

TEST(Layout, WithoutARecordNothingMoves)
{
    Rects rects;
    rects[kCtlFrameList] = Rect{1, 2, 3, 4};
    EXPECT_EQ(mainlayout::MoveLayout(mainlayout::Record{}, rects, Size{800, 600}), rects);
}

}  // namespace

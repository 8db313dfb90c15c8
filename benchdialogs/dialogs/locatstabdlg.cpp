#include "locatstabdlg.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "benchdialogs/dialogs/fittoscreen.h"

namespace {

// The template's 635 x 426 dialog units, and the drawing area's 616 x 390,
// in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(635, 426);
constexpr dialogunits::PixelSize kPlotSize = dialogunits::ToPixelSize(616, 390);

constexpr int kSystemOffset = 330;
const QColor kPointColour(255, 0, 255);

// Text whose top left corner is at (x, y), as the drawing area places it.
void TextAt(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void DrawAxes(QPainter& painter, int j)
{
    const int d = kSystemOffset * j;
    painter.drawLine(10, 20 + d, 10, 320 + d);
    painter.drawLine(10, 320 + d, 1010, 320 + d);
    painter.drawLine(5, 25 + d, 10, 20 + d);
    painter.drawLine(10, 20 + d, 15, 25 + d);
    painter.drawLine(1005, 315 + d, 1010, 320 + d);
    painter.drawLine(1010, 320 + d, 1005, 325 + d);
}

}  // namespace

AnglePlotView::AnglePlotView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QString::number(CLocatStab::kPlotStatic));
    // Where the dialog has been fitted to a smaller screen, the area shrinks
    // below its template's size and the drawing scales with it.
    setMaximumSize(kPlotSize.width, kPlotSize.height);
    setAutoFillBackground(true);
}

void AnglePlotView::SetPlot(AnglePlot plot)
{
    m_plot = std::move(plot);
    update();
}

void AnglePlotView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_plot)
        return;
    QPainter painter(this);
    // The drawing's pixels are those of the area at its template's size.
    const qreal scale = std::min(qreal(width()) / kPlotSize.width, qreal(height()) / kPlotSize.height);
    painter.scale(scale, scale);
    const char* const titles[] = {"横向角度", "纵向角度"};
    const int titleRows[] = {0, 335};
    const int extremeRows[2][2] = {{45, 63}, {375, 395}};
    for (int j = 0; j < 2; ++j) {
        const AngleSeriesPlot& series = m_plot->series[static_cast<size_t>(j)];
        DrawAxes(painter, j);
        TextAt(painter, 0, titleRows[j], QString::fromUtf8(titles[j]));
        for (const auto& [row, text] : series.Scale(j))
            TextAt(painter, 5, row, QString::fromStdString(text));
        TextAt(painter, 100, extremeRows[j][0], QString::fromUtf8("最大值:%1").arg(series.maximum));
        TextAt(painter, 100, extremeRows[j][1], QString::fromUtf8("最小值:%1").arg(series.minimum));
    }
    TextAt(painter, 450, 20, QString::fromUtf8("绘制点数%1").arg(m_plot->pointCount));
    // A width of 0 sets one whole pixel per point at any scale.
    painter.setPen(QPen(kPointColour, 0));
    for (int j = 0; j < 2; ++j) {
        const AngleSeriesPlot& series = m_plot->series[static_cast<size_t>(j)];
        for (const auto& [x, value] : series.points)
            painter.drawPoint(x, series.Row(value, j));
    }
}

CLocatStab::CLocatStab(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QString::fromUtf8("定位稳定性数据"));
    FitToScreen(*this, kTemplateSize);
    m_plotView = new AnglePlotView(this);
    auto* view = new QPushButton(QString::fromUtf8("查看"), this);
    view->setObjectName(QString::number(kViewButton));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plotView);
    layout->addWidget(view, 0, Qt::AlignRight);
    connect(view, &QPushButton::clicked, this, &CLocatStab::OnBnClickedView);
}

void CLocatStab::OnBnClickedView()
{
    m_plotView->SetPlot(BuildAnglePlot());
}

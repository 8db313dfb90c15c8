#pragma once

#include <QDialog>
#include <QFrame>

#include <optional>

#include "benchdialogs/location/angleplot.h"

// Static 1174 of dialog 141: the two mean-angle systems, drawn in its paint
// event once "查看" has taken the series.
class AnglePlotView : public QFrame {
    Q_OBJECT
public:
    explicit AnglePlotView(QWidget* parent = nullptr);
    void SetPlot(AnglePlot plot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<AnglePlot> m_plot;
};

// Dialog 141 "定位稳定性数据".
class CLocatStab : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 141,
        kPlotStatic = 1174,
        kViewButton = 1171,
    };

    explicit CLocatStab(QWidget* parent = nullptr);

    void OnBnClickedView();

private:
    AnglePlotView* m_plotView = nullptr;
};

/*
 * Builds the TAC calculator window and moves text between its edits and the calculation functions.
 * Each edit is named after its numeric control id and later found again by that name, so the
 * controls must exist before they are filled. Filling from the last trade ends the constructor; a
 * click then gathers the input texts, hands them over and shows the result when there is one.
 */
#include "caltacdlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/tac/calctacform.h"

namespace {

// The inputs from top to bottom; "计算TAC" checks them in another order.
constexpr CalcTacField kShownOrder[] = {kCalcTerminalNo, kCalcAmount, kCalcTradeSerial, kCalcTradeTime,
                                        kCalcAlgorithmId};

// The template's 315 x 211 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(315, 211);

}  // namespace

CCalTACDlg::CCalTACDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    // The template has no caption text.
    setWindowTitle(QString());
    FitToScreen(*this, kTemplateSize);

    auto* banner = new QLabel(this);
    banner->setMinimumHeight(40);
    // A label leaves its background unpainted by default, so the colour set below shows only with
    // this on.
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, QColor(0, 84, 147));
    banner->setPalette(bannerPalette);

    auto* input = new QGroupBox(QString::fromUtf8("输入"), this);
    auto* grid = new QGridLayout(input);
    int row = 0;
    for (const CalcTacField field : kShownOrder) {
        const CalcTacFieldSpec& spec = CalcTacFields()[field];
        auto* edit = new QLineEdit(QString::fromUtf8(spec.initialText), input);
        edit->setObjectName(QString::number(spec.editId));
        grid->addWidget(new QLabel(QString::fromUtf8(spec.label), input), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }

    auto* output = new QGroupBox(QString::fromUtf8("输出"), this);
    auto* calc = new QPushButton(QString::fromUtf8("计算TAC"), output);
    calc->setObjectName(QString::number(kCalcButton));
    auto* tac = new QLineEdit(output);
    tac->setObjectName(QString::number(kTacEdit));
    auto* outputRow = new QHBoxLayout(output);
    outputRow->addWidget(calc);
    outputRow->addWidget(tac, 1);
    connect(calc, &QPushButton::clicked, this, &CCalTACDlg::OnBnClickedCalcTac);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(input);
    layout->addWidget(output);
    layout->addStretch();

    // Runs last because it looks up the edits built above; it replaces their initial texts.
    FillFromLastTrade();
}

QLineEdit* CCalTACDlg::Edit(int id) const
{
    // The search is recursive, so edits inside the group boxes are found. An id that no line edit
    // carries gives null, so callers must pass the id of an edit built in the constructor.
    return findChild<QLineEdit*>(QString::number(id));
}

void CCalTACDlg::FillFromLastTrade()
{
    const CalcTacTexts texts = CalcTacTextsFromRecord();
    for (int field = 0; field < kCalcTacFieldCount; ++field)
        Edit(CalcTacFields()[field].editId)->setText(QString::fromStdString(texts[field]));
}

void CCalTACDlg::OnBnClickedCalcTac()
{
    // Texts are stored by field index and not by screen position, so the display order can change
    // without altering the calculation.
    CalcTacTexts texts;
    for (int field = 0; field < kCalcTacFieldCount; ++field)
        texts[field] = Edit(CalcTacFields()[field].editId)->text().toStdString();
    // Without a result the TAC edit keeps what it showed before.
    if (const std::optional<std::string> tac = CalcTacText(texts))
        Edit(kTacEdit)->setText(QString::fromStdString(*tac));
}

// The panel's defaults, the wiring of its controls, and the mirror between
// the option controls and the engine's options model.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/controlids.h"
#include "app/optioncontrols.h"
#include "app/quillondlg.h"
#include "engine/settings/initparams.h"
#include "engine/settings/optionsmodel.h"

using namespace engine::settings;

namespace {

// The default address of the RSU shown in the address field.
constexpr const char* kDefaultRsuAddress = "192.168.1.66";

// The boxes the model keeps, by their control numbers.
constexpr int kModelCheckBoxes[] = {kCtlAntennaCheck, kCtlLaneModeCheck, kCtlSaveAllLogCheck, kCtlExceptionCheck,
                                    kCtlRecordReadCheck};

}  // namespace

// Fills the controls first and then copies them into the model and the init parameters. The copies
// are made explicitly, so the result does not depend on whether the change signals are already
// connected.
void CQUILLONDlg::SetPanelDefaults()
{
    // Set without the operator's notifications, as the initialisation does.
    const QSignalBlocker blockInterface(m_cmbInterface);
    m_rdoTradePort->setChecked(true);
    m_cmbListenPort->setCurrentIndex(0);
    m_cmbInterface->setCurrentIndex(0);
    m_cmbTradePort->setCurrentIndex(0);
    m_cmbRegion->setCurrentIndex(0);
    m_cmbLaneMode->setCurrentIndex(0);
    m_edtMinReread->setText("0");
    // Index 16 is level 16 in the list of 0 to 31.
    m_cmbPowerLevel->setCurrentIndex(16);
    m_cmbChannel->setCurrentIndex(0);
    m_cmbTradeMode->setCurrentIndex(1);
    m_edtAddress->setText(kDefaultRsuAddress);
    g_options.antenna.checked = false;
    // Has to follow the region and power level settings above, as it reads both lists.
    // ShowOptionsModel comes last because it writes the model's state, including the region, back
    // to the controls.
    TakeRegionIntoModel();
    TakePanelIntoInitParams();
    ShowOptionsModel();
}

void CQUILLONDlg::TakePanelIntoInitParams()
{
    // The whole panel is gathered again on each change and handed over as plain values, so the
    // reader of the parameters needs no widget. The reread time goes over as typed, without
    // conversion here.
    InitPanel panel;
    panel.laneModeItem = m_cmbLaneMode->currentIndex();
    panel.minRereadText = m_edtMinReread->text().toStdString();
    panel.powerLevelIndex = m_cmbPowerLevel->currentIndex();
    panel.channelIndex = m_cmbChannel->currentIndex();
    panel.tradeModeIndex = m_cmbTradeMode->currentIndex();
    SetInitPanel(panel);
}

void CQUILLONDlg::ConnectHandlers()
{
    // Finds the button by the number Place gave it, so BuildControls must have run.
    // QAbstractButton covers push buttons and radios alike, and clicked is not emitted by
    // setChecked, so defaults set by code do not run these handlers.
    const auto onClick = [this](int id, void (CQUILLONDlg::*handler)()) {
        auto* button = findChild<QAbstractButton*>(QString::number(id));
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    onClick(kCtlTradePortRadio, &CQUILLONDlg::OnBnClickedTradePort);
    onClick(kCtlListenPortRadio, &CQUILLONDlg::OnBnClickedListenPort);
    onClick(kCtlConnectButton, &CQUILLONDlg::OnBnClickedConnect);
    onClick(kCtlDisconnectButton, &CQUILLONDlg::OnBnClickedDisconnect);
    onClick(kCtlInitButton, &CQUILLONDlg::OnBnClickedInit);
    onClick(kCtlCyclicTradeButton, &CQUILLONDlg::OnBnClickedCyclicTrade);
    onClick(kCtlSingleTradeButton, &CQUILLONDlg::OnBnClickedSingleTrade);
    onClick(kCtlTradeParamsButton, &CQUILLONDlg::OnBnClickedTradeParams);
    onClick(kCtlCalcTacButton, &CQUILLONDlg::OnBnClickedCalcTac);
    onClick(kCtlPerfTestButton, &CQUILLONDlg::OnBnClickedPerfTest);
    onClick(kCtlMakeTestLogButton, &CQUILLONDlg::OnBnClickedMakeTestLog);
    onClick(kCtlOpenFileButton, &CQUILLONDlg::OnBnClickedOpenFile);
    onClick(kCtlClearButton, &CQUILLONDlg::OnBnClickedClear);

    // Selection handlers answer the operator's choices only.
    connect(m_cmbInterface, &QComboBox::activated, this, &CQUILLONDlg::OnCbnSelchangeInterface);
    // This also takes the current power level into the model again, after the region has been
    // selected.
    connect(m_cmbRegion, &QComboBox::activated, this, [this] { TakeRegionIntoModel(); });
    // The power level goes two ways: here into the options model when the operator chooses, and
    // through the loop below into the init parameters on any change of index.
    connect(m_cmbPowerLevel, &QComboBox::activated, this,
            [](int index) { g_options.powerLevelIndex = index; });

    // The C0 parameters read the panel on the trade thread too, so every
    // change is copied out at once.
    for (QComboBox* combo : {m_cmbLaneMode, m_cmbPowerLevel, m_cmbChannel, m_cmbTradeMode})
        connect(combo, &QComboBox::currentIndexChanged, this, &CQUILLONDlg::TakePanelIntoInitParams);
    connect(m_edtMinReread, &QLineEdit::textChanged, this, &CQUILLONDlg::TakePanelIntoInitParams);

    // The id is captured by value, as each connection outlives its pass of the loop.
    for (int id : kModelCheckBoxes) {
        auto* box = findChild<QCheckBox*>(QString::number(id));
        connect(box, &QCheckBox::clicked, this, [this, id] { TakeToggleIntoModel(id); });
    }
    // The save-all-log box now has two slots on one click. OnBnClickedSaveAllLog takes the toggle
    // again itself, so it does not rely on the loop's slot having run first.
    connect(findChild<QCheckBox*>(QString::number(kCtlSaveAllLogCheck)), &QCheckBox::clicked, this,
            &CQUILLONDlg::OnBnClickedSaveAllLog);

    // The loop index serves both as the position in kOptionButtons and as the OptionButton value,
    // so table and enumeration must keep the same order.
    for (int button = 0; button < kOptionButtonCount; ++button) {
        const OptionButtonInfo& info = kOptionButtons[button];
        auto* radio =
            findChild<QRadioButton*>(QString::number(ControlOfOptionButton(static_cast<OptionButton>(button))));
        if (info.group == OptionGroup::Exception)
            connect(radio, &QRadioButton::clicked, this, [this, button] { OnBnClickedExceptionFrame(button); });
        else
            connect(radio, &QRadioButton::clicked, this, [this, button] { OnBnClickedRecordReadFrame(button); });
    }
}

void CQUILLONDlg::TakeToggleIntoModel(int id)
{
    // Ids without a toggle in the model, or without a control, are passed over silently.
    ToggleState* toggle = ToggleOfControl(g_options, id);
    auto* box = findChild<QAbstractButton*>(QString::number(id));
    if (toggle && box)
        toggle->checked = box->isChecked();
}

void CQUILLONDlg::TakeRegionIntoModel()
{
    // The region goes first and the power level after it, so the level in the model ends up as the
    // panel shows it, whatever selecting the region does.
    g_options.SelectRegionItem(m_cmbRegion->currentIndex());
    g_options.powerLevelIndex = m_cmbPowerLevel->currentIndex();
}

void CQUILLONDlg::ShowOptionsModel()
{
    // Brings one control in line with its toggle, both checked and enabled; an id that lacks
    // either side is skipped.
    const auto show = [this](int id) {
        const ToggleState* toggle = ToggleOfControl(g_options, id);
        auto* button = findChild<QAbstractButton*>(QString::number(id));
        if (!toggle || !button)
            return;
        // Keeps the update from being reported as a change while the model is being shown; the
        // blocker ends with each call.
        const QSignalBlocker blocker(button);
        // Radios of one group only switch off through another member.
        if (auto* group = button->group(); group && !toggle->checked && button->isChecked()) {
            // Qt ignores setChecked(false) on the checked member of an exclusive group. If C4 is
            // lit and the model has every exception option off, C4 would stay lit, so exclusivity
            // is lifted for this one call and then restored.
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(true);
        } else {
            // Plain boxes have no group and come here, as do radios being switched on; for those
            // the group itself clears the former choice.
            button->setChecked(toggle->checked);
        }
        button->setEnabled(toggle->enabled);
    };
    for (int id : kModelCheckBoxes)
        show(id);
    for (int button = 0; button < kOptionButtonCount; ++button)
        show(ControlOfOptionButton(static_cast<OptionButton>(button)));

    // A region name from the settings may have moved the list.
    const QSignalBlocker blocker(m_cmbRegion);
    // The list follows the model here, the reverse of TakeRegionIntoModel.
    m_cmbRegion->setCurrentIndex(g_options.regionSelection);
}

void CQUILLONDlg::OnBnClickedSaveAllLog()
{
    // The box must be in the model before TakeChecksIntoMembers, which works from the model and
    // not from the widget.
    TakeToggleIntoModel(kCtlSaveAllLogCheck);
    g_options.TakeChecksIntoMembers();
}

void CQUILLONDlg::OnBnClickedExceptionFrame(int button)
{
    // The choice is made in the model and all option controls are then redrawn from it, so any
    // other toggle the choice affects shows its new state too.
    g_options.ChooseOption(static_cast<OptionButton>(button));
    ShowOptionsModel();
}

void CQUILLONDlg::OnBnClickedRecordReadFrame(int button)
{
    g_options.ChooseOption(static_cast<OptionButton>(button));
    ShowOptionsModel();
}

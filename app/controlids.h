#pragma once

// The control numbers of the bench's windows. Every widget carries its
// number as objectName ("1042"), which is how tests and the layout find it.
enum ControlId : int {
    // Main window, dialog 102.
    kCtlMainDialog = 102,
    kCtlFrameListPlaceholder = 1000,  // hidden, marks where list 2000 goes
    kCtlDecodePane = 1001,
    kCtlInterfaceCombo = 1003,        // "串口通信" / "网口通信"
    kCtlAddressEdit = 1006,
    kCtlTradePortCombo = 1007,        // "COM1".."COM9", the TCP port on the net
    kCtlLaneModeCombo = 1008,
    kCtlListenPortCombo = 1009,       // hidden
    kCtlPowerLevelCombo = 1010,
    kCtlChannelCombo = 1011,
    kCtlTradeModeCombo = 1012,
    kCtlConnectButton = 1013,
    kCtlInitButton = 1014,
    kCtlCyclicTradeButton = 1015,
    kCtlPerfTestButton = 1016,        // hidden
    kCtlTradeParamsButton = 1017,
    kCtlPanelGroup = 1021,
    kCtlBanner = 1022,
    kCtlSerialFrameLabel = 1023,      // hidden
    kCtlFrameDecodeLabel = 1024,      // hidden
    kCtlRegionCombo = 1025,
    kCtlMinRereadEdit = 1027,
    kCtlAntennaCheck = 1038,
    kCtlLaneModeCheck = 1039,         // hidden
    kCtlSaveAllLogCheck = 1042,
    kCtlOpenFileButton = 1044,
    kCtlClearButton = 1045,
    kCtlExceptionC7 = 1048,           // hidden option buttons from here ...
    kCtlExceptionC8 = 1049,
    kCtlExceptionCheck = 1050,
    kCtlExceptionC5 = 1051,
    kCtlExceptionC9 = 1052,
    kCtlRecordReadCheck = 1053,
    kCtlRecordReadC7 = 1054,
    kCtlRecordReadC8 = 1055,
    kCtlExceptionCA = 1056,           // ... to here, with 1062 and 1069
    kCtlMakeTestLogButton = 1058,
    kCtlCalcTacButton = 1059,
    kCtlRecordReadCB = 1062,
    kCtlSingleTradeButton = 1068,
    kCtlExceptionC4 = 1069,
    kCtlStartXEdit = 1071,            // hidden BB/BC results 1071 to 1075
    kCtlStartYEdit = 1072,
    kCtlEndXEdit = 1073,
    kCtlEndYEdit = 1074,
    kCtlScanZoneEdit = 1075,
    kCtlDisconnectButton = 1076,
    kCtlAirListPlaceholder = 1078,    // hidden, marks where list 2001 goes
    kCtlAirFrameLabel = 1079,         // hidden
    kCtlAirDecodePane = 1080,         // hidden
    kCtlAirDecodeLabel = 1081,        // hidden
    kCtlPerfTestGroup = 1102,         // hidden
    kCtlTradePortRadio = 1186,
    kCtlListenPortRadio = 1187,       // hidden
    kCtlFrameList = 2000,
    kCtlAirFrameList = 2001,

    // About dialog 100.
    kCtlAboutDialog = 100,

    // Trade parameter dialog 133.
    kCtlSetParamDialog = 133,
    kCtlStaffEdit = 1028,
    kCtlNetworkEdit = 1031,
    kCtlLaneEdit = 1032,
    kCtlStationEdit = 1033,
    kCtlMarkStationEdit = 1034,
    kCtlShiftEdit = 1035,
    kCtlAmountEdit = 1036,
    kCtlTradeSequenceEdit = 1037,
    kCtlObuDivFactorEdit = 1026,
    kCtlCirculationStateEdit = 1019,  // shown, neither filled nor read

    // Login dialog 130, never shown.
    kCtlLoginDialog = 130,

    // Standard buttons.
    kCtlOk = 1,
    kCtlCancel = 2,
};

#pragma once
// The object names of the window's controls and dialogs, by what they are:
// the one place they are spelled. The widgets take their names from here and
// the tests find controls by them, so a test reads Click(kGenerateButton).
namespace hc::controls {

inline constexpr const char* kMainWindow = "mainWindow";
inline constexpr const char* kMainPanel = "mainPanel";

// Position names band.
inline constexpr const char* kPositionNamesBand = "positionNamesBand";
inline constexpr const char* kPositionNamesLabel = "positionNamesLabel";  // 历史码位名
inline constexpr const char* kPositionNamesEdit = "positionNamesEdit";

// Settings band: the four settings and the commands.
inline constexpr const char* kSettingsBand = "settingsBand";
inline constexpr const char* kLengthLabel = "lengthLabel";  // 公式长设置
inline constexpr const char* kMinLengthSpin = "minLengthSpin";
inline constexpr const char* kLengthToLabel = "lengthToLabel";  // 对
inline constexpr const char* kMaxLengthSpin = "maxLengthSpin";
inline constexpr const char* kCountLabel = "countLabel";  // 生成条数
inline constexpr const char* kCountSpin = "countSpin";
inline constexpr const char* kGenerateButton = "generateButton";  // 公式生成
inline constexpr const char* kMaxAdjustLabel = "maxAdjustLabel";  // 最大调节数
inline constexpr const char* kMaxAdjustSpin = "maxAdjustSpin";
inline constexpr const char* kStopButton = "stopButton";                // 中止
inline constexpr const char* kSaveButton = "saveButton";                // 保存
inline constexpr const char* kImportButton = "importButton";            // 导入
inline constexpr const char* kSaveGroupsButton = "saveGroupsButton";    // 分组保存
inline constexpr const char* kRunningCountLabel = "runningCountLabel";  // the count of a run

// Lists area.
inline constexpr const char* kListsArea = "listsArea";
inline constexpr const char* kAttributeGroup = "attributeGroup";  // 右键生成公式元素
inline constexpr const char* kSelectionBand = "selectionBand";
inline constexpr const char* kSelectAllButton = "selectAllButton";        // 全
inline constexpr const char* kClearButton = "clearButton";                // 清
inline constexpr const char* kSelectBySizeButton = "selectBySizeButton";  // 智
inline constexpr const char* kAttributeList = "attributeList";
inline constexpr const char* kAttributeMenu = "attributeMenu";  // the list's menu (menu key, Shift+F10)
inline constexpr const char* kComposeAction = "composeAction";  // 生成参与项, its first entry
inline constexpr const char* kAttributeCountPanel = "attributeCountPanel";
inline constexpr const char* kItemGroup = "itemGroup";  // 公式生成参与项
inline constexpr const char* kItemList = "itemList";
inline constexpr const char* kItemCountPanel = "itemCountPanel";
inline constexpr const char* kFormulaGroup = "formulaGroup";  // 生成公式框
inline constexpr const char* kFormulaView = "formulaView";
inline constexpr const char* kFormulaViewHeader = "formulaViewHeader";  // 序号, 随机生成公式
inline constexpr const char* kProgressBand = "progressBand";
inline constexpr const char* kProgressBar = "progressBar";
inline constexpr const char* kResultsMenu = "resultsMenu";  // the results' menu (right click, menu key, Shift+F10)
inline constexpr const char* kCopyAction = "copyAction";    // 复制, in the results' menu
inline constexpr const char* kStatisticsAction = "statisticsAction";  // 统计…

// Status bar.
inline constexpr const char* kStatusBar = "statusBar";
inline constexpr const char* kRandomSourceChoice = "randomSourceChoice";
inline constexpr const char* kSaveEncodingChoice = "saveEncodingChoice";  // 编码: what a save writes
inline constexpr const char* kTableStatus = "tableStatus";                // what the table holds, or the work under way
inline constexpr const char* kExcludeFiles = "excludeFiles";              // 排除…
inline constexpr const char* kKeepNothingExcluded = "keepNothingExcluded";  // 不排除
inline constexpr const char* kExcludedSummary = "excludedSummary";
inline constexpr const char* kAboutButton = "aboutButton";  // 关于

// Dialogs.
inline constexpr const char* kSaveDialog = "saveDialog";
inline constexpr const char* kOpenDialog = "openDialog";
inline constexpr const char* kExcludeDialog = "excludeDialog";
inline constexpr const char* kFolderDialog = "folderDialog";
inline constexpr const char* kReplaceQuestion = "replaceQuestion";
inline constexpr const char* kInformationBox = "informationBox";  // "保存成功！" and other news
inline constexpr const char* kErrorBox = "errorBox";
inline constexpr const char* kChoiceQuestion = "choiceQuestion";  // a question with one button a choice
inline constexpr const char* kUnsavedQuestion = "unsavedQuestion";
inline constexpr const char* kDontRemindBox = "dontRemindBox";  // 不再提醒

// The value prompt.
inline constexpr const char* kPromptDialog = "promptDialog";
inline constexpr const char* kPromptLabel = "promptLabel";
inline constexpr const char* kPromptEdit = "promptEdit";
inline constexpr const char* kConfirmButton = "confirmButton";  // 确认
inline constexpr const char* kAbandonButton = "abandonButton";  // 放弃

// 关于.
inline constexpr const char* kAboutDialog = "aboutDialog";
inline constexpr const char* kAboutText = "aboutText";
inline constexpr const char* kAttributeReadingChoice = "attributeReadingChoice";  // the attribute file's encoding

// 统计…: the dialog, its summary line and its three charts (each a title
// and a bar chart, the items' in a scroll area).
inline constexpr const char* kStatisticsDialog = "statisticsDialog";
inline constexpr const char* kStatisticsSummary = "statisticsSummary";
inline constexpr const char* kStatisticsCharts = "statisticsCharts";  // the three, scrolling on a small screen
inline constexpr const char* kLengthChart = "lengthChart";
inline constexpr const char* kItemChart = "itemChart";
inline constexpr const char* kAdjustmentChart = "adjustmentChart";

}  // namespace hc::controls

#pragma once
// The object names of the window's controls, by what they are. The window
// names its controls with them and the tests find controls by them, so a test
// reads Click(kGenerate) rather than Click("btn1").
namespace hc::controls {

// Position names band.
inline constexpr const char* kPositionNames = "edt1";  // 历史码位名

// Settings and command band.
inline constexpr const char* kMinLength = "c_1";       // 公式长设置
inline constexpr const char* kMaxLength = "c_2";       // 对
inline constexpr const char* kCount = "edt3";          // 生成条数
inline constexpr const char* kMaxAdjust = "edt4";      // 最大调节数
inline constexpr const char* kGenerate = "btn1";       // 公式生成
inline constexpr const char* kStop = "btn2";           // 中止
inline constexpr const char* kSave = "btn3";           // 保存
inline constexpr const char* kImport = "btn8";         // 导入
inline constexpr const char* kGroupSave = "btn4";      // 分组保存
inline constexpr const char* kRunningCount = "lbl6";   // the count of a run

// Lists area.
inline constexpr const char* kSelectAll = "btn5";      // 全
inline constexpr const char* kClearSelection = "btn6"; // 清
inline constexpr const char* kSmartSelect = "btn7";    // 智
inline constexpr const char* kAttributes = "lst1";     // the attribute list
inline constexpr const char* kAttributeCount = "pnl5";
inline constexpr const char* kItems = "lst2";          // 公式生成参与项
inline constexpr const char* kItemCount = "pnl6";
inline constexpr const char* kResults = "lv1";         // 生成公式框
inline constexpr const char* kProgress = "pb1";

}  // namespace hc::controls

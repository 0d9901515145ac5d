<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK" sourcelanguage="zh_CN">
<context>
    <name>hc::AboutDialog</name>
    <message>
        <source>以 MIT 许可证发布，它和编入程序的库的许可证见&lt;br&gt;%1</source>
        <translation>以 MIT 許可證發佈，它和編入程式的程式庫的許可證見&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>属性文件的编码</source>
        <translation>屬性文件的編碼</translation>
    </message>
    <message>
        <source>属性列表是乱码时，选文件实际的编码，按它重新读入属性文件。</source>
        <translation>屬性列表是亂碼時，選文件實際的編碼，按它重新讀入屬性文件。</translation>
    </message>
    <message>
        <source>以 MIT 许可证发布，见&lt;br&gt;%1&lt;br&gt;随附的 Qt 等库的许可证及其源代码的来源见&lt;br&gt;%2</source>
        <translation>以 MIT 許可證發佈，見&lt;br&gt;%1&lt;br&gt;隨附的 Qt 等程式庫的許可證及其源代碼的來源見&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;衡川公式生成器&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;随机、完全无重复的公式快速生成器。&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;&lt;p&gt;属性文件：&lt;br&gt;%3&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;衡川公式生成器&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;隨機、完全無重複的公式快速生成器。&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;&lt;p&gt;屬性文件：&lt;br&gt;%3&lt;/p&gt;</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>hc::BarChart</name>
    <message>
        <source>%1 %2：%3 条，均匀时 %4 条</source>
        <translation>%1 %2：%3 條，均勻時 %4 條</translation>
    </message>
    <message>
        <source>没有可比较的卡方值</source>
        <translation>沒有可比較的卡方值</translation>
    </message>
    <message>
        <source>卡方 %1，自由度 %2，1% 界限 %3，在界限内</source>
        <translation>卡方 %1，自由度 %2，1% 界限 %3，在界限內</translation>
    </message>
    <message>
        <source>卡方 %1，自由度 %2，1% 界限 %3，超出界限</source>
        <translation>卡方 %1，自由度 %2，1% 界限 %3，超出界限</translation>
    </message>
    <message>
        <source>条数</source>
        <translation>條數</translation>
    </message>
    <message>
        <source>均匀时</source>
        <translation>均勻時</translation>
    </message>
</context>
<context>
    <name>hc::Dialogs</name>
    <message>
        <source>%1 已经存在。
要替换它吗？</source>
        <translation>%1 已經存在。
要替換它嗎？</translation>
    </message>
    <message>
        <source>驱动器</source>
        <translation>磁碟機</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>文件夾</translation>
    </message>
    <message>
        <source>文本文档</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation>%1 文件</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>不再提醒</translation>
    </message>
    <message>
        <source>到关闭窗口为止，公式生成不再询问。</source>
        <translation>到關閉窗口為止，公式生成不再詢問。</translation>
    </message>
</context>
<context>
    <name>hc::EncodingChoice</name>
    <message>
        <source>GB18030（GBK）</source>
        <translation>GB18030（GBK）</translation>
    </message>
    <message>
        <source>自动判断（UTF-8，否则 Big5）</source>
        <translation>自動判斷（UTF-8，否則 Big5）</translation>
    </message>
    <message>
        <source>自动判断（UTF-8，否则 GB18030）</source>
        <translation>自動判斷（UTF-8，否則 GB18030）</translation>
    </message>
    <message>
        <source>公式文本，按 GB18030（GBK）读 (*.txt)</source>
        <translation>公式文本，按 GB18030（GBK）讀 (*.txt)</translation>
    </message>
    <message>
        <source>公式文本，按 Big5 读 (*.txt)</source>
        <translation>公式文本，按 Big5 讀 (*.txt)</translation>
    </message>
    <message>
        <source>公式文本，按 UTF-8 读 (*.txt)</source>
        <translation>公式文本，按 UTF-8 讀 (*.txt)</translation>
    </message>
    <message>
        <source>公式文本 (*.txt)</source>
        <translation>公式文本 (*.txt)</translation>
    </message>
</context>
<context>
    <name>hc::ExcludedFiles</name>
    <message>
        <source>排除…</source>
        <translation>排除…</translation>
    </message>
    <message>
        <source>选择以前生成的公式文件：下次生成时不再生成其中已有的公式（参与项相同即为重复，不论顺序和调节数）。</source>
        <translation>選擇以前生成的公式文件：下次生成時不再生成其中已有的公式（參與項相同即為重複，不論順序和調節數）。</translation>
    </message>
    <message>
        <source>不排除</source>
        <translation>不排除</translation>
    </message>
    <message>
        <source>跳过的行：不是公式，或用到不参与这次生成的项（这样的公式不会与新公式重复）。</source>
        <translation>跳過的行：不是公式，或用到不參與這次生成的項（這樣的公式不會與新公式重複）。</translation>
    </message>
    <message>
        <source>排除 %1 个文件，共 %2 条公式</source>
        <translation>排除 %1 個文件，共 %2 條公式</translation>
    </message>
    <message>
        <source>不排除以前的公式</source>
        <translation>不排除以前的公式</translation>
    </message>
    <message>
        <source>排除 %1 个文件：用到 %2 行，跳过 %3 行</source>
        <translation>排除 %1 個文件：用到 %2 行，跳過 %3 行</translation>
    </message>
</context>
<context>
    <name>hc::FileWork</name>
    <message>
        <source>正在检查字符</source>
        <translation>正在檢查字符</translation>
    </message>
    <message>
        <source>正在保存 %1</source>
        <translation>正在保存 %1</translation>
    </message>
    <message>
        <source>正在分组保存到 %1</source>
        <translation>正在分組保存到 %1</translation>
    </message>
    <message>
        <source>正在读取 %1</source>
        <translation>正在讀取 %1</translation>
    </message>
    <message>
        <source>正在分行 %1</source>
        <translation>正在分行 %1</translation>
    </message>
    <message>
        <source>正在读取排除文件 %1</source>
        <translation>正在讀取排除文件 %1</translation>
    </message>
</context>
<context>
    <name>hc::MainWindow</name>
    <message>
        <source>衡川公式生成器</source>
        <translation>衡川公式生成器</translation>
    </message>
    <message>
        <source>衡川随机完全无重复公式快速生成器</source>
        <translation>衡川隨機完全無重複公式快速生成器</translation>
    </message>
    <message>
        <source>选中的 %1 条公式有 %2 MB 文字，复制最多 %3 MB，没有复制。这么多公式请用“保存”存成文件。</source>
        <translation>選中的 %1 條公式有 %2 MB 文字，複製最多 %3 MB，沒有複製。這麼多公式請用「保存」存成文件。</translation>
    </message>
    <message>
        <source>正在准备复制</source>
        <translation>正在準備複製</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 已不存在（程序打开后被删除或移走了）。</source>
        <translation>屬性文件 &quot;%1&quot; 已不存在（程式打開後被刪除或移走了）。</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 已被改动，其中的属性与列表中的不同。</source>
        <translation>屬性文件 &quot;%1&quot; 已被改動，其中的屬性與列表中的不同。</translation>
    </message>
    <message>
        <source>参与项按列表中的属性组成；按“智”会重新读入属性文件。</source>
        <translation>參與項按列表中的屬性組成；按「智」會重新讀入屬性文件。</translation>
    </message>
    <message>
        <source>无法按大小选择属性，选择和参与项都没有改变。</source>
        <translation>無法按大小選擇屬性，選擇和參與項都沒有改變。</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 已被改动，属性列表已重新读入：%2 个属性。</source>
        <translation>屬性文件 &quot;%1&quot; 已被改動，屬性列表已重新讀入：%2 個屬性。</translation>
    </message>
    <message>
        <source>公式中的 %1 不在 GBK 中：按 GB18030 保存，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出它们。按 UTF-8 保存，它们在哪里都能显示。</source>
        <translation>公式中的 %1 不在 GBK 中：按 GB18030 保存，只認 GBK 的程式（如簡體中文 Windows 的記事本）顯示不出它們。按 UTF-8 保存，它們在哪裏都能顯示。</translation>
    </message>
    <message>
        <source>改用 UTF-8</source>
        <translation>改用 UTF-8</translation>
    </message>
    <message>
        <source>仍用 GB18030</source>
        <translation>仍用 GB18030</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>已导入 %1（%2）：%3 条</source>
        <translation>已導入 %1（%2）：%3 條</translation>
    </message>
    <message>
        <source>拖入或用本程序打开的属性文件不会被读入：程序读的总是 &quot;%1&quot;（“关于”里也写着）。要用 &quot;%2&quot; 中的属性，请把它复制成这个文件，再按“智”重新读入，或重新启动程序。</source>
        <translation>拖入或用本程式打開的屬性文件不會被讀入：程式讀的總是 &quot;%1&quot;（「關於」裏也寫着）。要用 &quot;%2&quot; 中的屬性，請把它複製成這個文件，再按「智」重新讀入，或重新啓動程式。</translation>
    </message>
    <message>
        <source>一次只导入一个文件：其余 %1 个文件没有导入。</source>
        <translation>一次只導入一個文件：其餘 %1 個文件沒有導入。</translation>
    </message>
    <message>
        <source>属性文件已按 %1 重新读入：%2 个属性。</source>
        <translation>屬性文件已按 %1 重新讀入：%2 個屬性。</translation>
    </message>
    <message>
        <source>历史码位名</source>
        <translation>歷史碼位名</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>公式长设置的最短长度</source>
        <translation>公式長設置的最短長度</translation>
    </message>
    <message>
        <source>公式长设置的最长长度</source>
        <translation>公式長設置的最長長度</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>進度</translation>
    </message>
    <message>
        <source>已生成条数</source>
        <translation>已生成條數</translation>
    </message>
    <message>
        <source>属性个数</source>
        <translation>屬性個數</translation>
    </message>
    <message>
        <source>参与项个数</source>
        <translation>參與項個數</translation>
    </message>
    <message>
        <source>公式长设置</source>
        <translation>公式長設置</translation>
    </message>
    <message>
        <source>对</source>
        <translation>對</translation>
    </message>
    <message>
        <source>生成条数</source>
        <translation>生成條數</translation>
    </message>
    <message>
        <source>公式生成</source>
        <translation>公式生成</translation>
    </message>
    <message>
        <source>最大调节数</source>
        <translation>最大調節數</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>導入</translation>
    </message>
    <message>
        <source>分组保存</source>
        <translation>分組保存</translation>
    </message>
    <message>
        <source>右键生成公式元素</source>
        <translation>右鍵生成公式元素</translation>
    </message>
    <message>
        <source>全</source>
        <translation>全</translation>
    </message>
    <message>
        <source>清</source>
        <translation>清</translation>
    </message>
    <message>
        <source>智</source>
        <translation>智</translation>
    </message>
    <message>
        <source>生成参与项</source>
        <translation>生成參與項</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>公式生成参与项</source>
        <translation>公式生成參與項</translation>
    </message>
    <message>
        <source>生成公式框</source>
        <translation>生成公式框</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>统计…</source>
        <translation>統計…</translation>
    </message>
    <message>
        <source>未知错误。</source>
        <translation>未知錯誤。</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>關閉窗口</translation>
    </message>
    <message>
        <source>列表中的 %1 条公式还没有保存，%2会丢掉它们。
要先保存吗？</source>
        <translation>列表中的 %1 條公式還沒有保存，%2會丟掉它們。
要先保存嗎？</translation>
    </message>
    <message>
        <source>没有可保存的公式。</source>
        <translation>沒有可保存的公式。</translation>
    </message>
    <message>
        <source>已中止保存，%1 没有改变</source>
        <translation>已中止保存，%1 沒有改變</translation>
    </message>
    <message>
        <source>已保存到 %1：%2 条</source>
        <translation>已保存到 %1：%2 條</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>已中止导入，列表没有改变</source>
        <translation>已中止導入，列表沒有改變</translation>
    </message>
    <message>
        <source>公式分组保存目录选择</source>
        <translation>公式分組保存目錄選擇</translation>
    </message>
    <message>
        <source>分组组数设置</source>
        <translation>分組組數設置</translation>
    </message>
    <message>
        <source>请输入设置组数：</source>
        <translation>請輸入設置組數：</translation>
    </message>
    <message>
        <source>已中止分组保存：没有改动任何文件</source>
        <translation>已中止分組保存：沒有改動任何文件</translation>
    </message>
    <message>
        <source>已分组保存到 %1：%2 个文件，共 %3 条</source>
        <translation>已分組保存到 %1：%2 個文件，共 %3 條</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>分组保存成功</source>
        <translation>分組保存成功</translation>
    </message>
    <message>
        <source>列表中没有公式可以统计。</source>
        <translation>列表中沒有公式可以統計。</translation>
    </message>
    <message>
        <source>正在统计</source>
        <translation>正在統計</translation>
    </message>
    <message>
        <source>已中止统计</source>
        <translation>已中止統計</translation>
    </message>
    <message>
        <source>正在复制</source>
        <translation>正在複製</translation>
    </message>
    <message>
        <source>已复制 %1 条公式</source>
        <translation>已複製 %1 條公式</translation>
    </message>
    <message>
        <source>已中止复制</source>
        <translation>已中止複製</translation>
    </message>
    <message>
        <source>%1没有填写，请输入一个整数。</source>
        <translation>%1沒有填寫，請輸入一個整數。</translation>
    </message>
    <message>
        <source>%1中的“%2”不是有效的整数，请输入 %3 到 2147483647 之间、不带分隔符的整数。</source>
        <translation>%1中的「%2」不是有效的整數，請輸入 %3 到 2147483647 之間、不帶分隔符的整數。</translation>
    </message>
    <message>
        <source>属性范围设置</source>
        <translation>屬性範圍設置</translation>
    </message>
    <message>
        <source>请输入设置属性范围：</source>
        <translation>請輸入設置屬性範圍：</translation>
    </message>
    <message>
        <source>没有大小符合“%1”的属性，一个属性也没有选中。</source>
        <translation>沒有大小符合「%1」的屬性，一個屬性也沒有選中。</translation>
    </message>
    <message>
        <source>公式生成参与项至少需要 %1 个，当前 %2 个。</source>
        <translation>公式生成參與項至少需要 %1 個，當前 %2 個。</translation>
    </message>
    <message>
        <source>共 %1 条公式（%2%3）</source>
        <translation>共 %1 條公式（%2%3）</translation>
    </message>
    <message>
        <source>均匀随机源</source>
        <translation>均勻隨機源</translation>
    </message>
    <message>
        <source>时钟随机源</source>
        <translation>時鐘隨機源</translation>
    </message>
    <message>
        <source>，已中止</source>
        <translation>，已中止</translation>
    </message>
    <message>
        <source>正在生成公式</source>
        <translation>正在生成公式</translation>
    </message>
    <message>
        <source>%1。均匀随机源总能很快生成完。</source>
        <translation>%1。均勻隨機源總能很快生成完。</translation>
    </message>
    <message>
        <source>改用均匀随机源</source>
        <translation>改用均勻隨機源</translation>
    </message>
    <message>
        <source>仍用时钟随机源</source>
        <translation>仍用時鐘隨機源</translation>
    </message>
    <message>
        <source>已中止读取排除文件，没有生成公式</source>
        <translation>已中止讀取排除文件，沒有生成公式</translation>
    </message>
    <message>
        <source>选择不再重复其中公式的文件</source>
        <translation>選擇不再重複其中公式的文件</translation>
    </message>
    <message>
        <source>已中止读取排除文件，排除的文件没有改变</source>
        <translation>已中止讀取排除文件，排除的文件沒有改變</translation>
    </message>
</context>
<context>
    <name>hc::PromptValue</name>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>放棄</translation>
    </message>
</context>
<context>
    <name>hc::ResultView</name>
    <message>
        <source>共 %1 行</source>
        <translation>共 %1 行</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>随机生成公式</source>
        <translation>隨機生成公式</translation>
    </message>
</context>
<context>
    <name>hc::StatisticsDialog</name>
    <message>
        <source>没有数据</source>
        <translation>沒有數據</translation>
    </message>
    <message>
        <source>%1 种，太多，不画图。</source>
        <translation>%1 種，太多，不畫圖。</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>公式 %1 条</source>
        <translation>公式 %1 條</translation>
    </message>
    <message>
        <source>，不是公式的行 %1 行</source>
        <translation>，不是公式的行 %1 行</translation>
    </message>
    <message>
        <source>。</source>
        <translation>。</translation>
    </message>
    <message>
        <source>柱为条数，红线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。</source>
        <translation>柱為條數，紅線為均勻時的條數；卡方超出 1% 界限，説明不像均勻抽出的。</translation>
    </message>
    <message>
        <source>参与项使用次数</source>
        <translation>參與項使用次數</translation>
    </message>
    <message>
        <source>参与项</source>
        <translation>參與項</translation>
    </message>
    <message>
        <source>公式长度</source>
        <translation>公式長度</translation>
    </message>
    <message>
        <source>项数</source>
        <translation>項數</translation>
    </message>
    <message>
        <source>调节数</source>
        <translation>調節數</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>hc::StatusBar</name>
    <message>
        <source>编码</source>
        <translation>編碼</translation>
    </message>
    <message>
        <source>GB18030：与 GBK 完全兼容，简体中文 Windows 的记事本等程序都能读；GBK 没有的字符（如 €、𠀀），这些程序显示不出。</source>
        <translation>GB18030：與 GBK 完全兼容，簡體中文 Windows 的記事本等程式都能讀；GBK 沒有的字符（如 €、𠀀），這些程式顯示不出。</translation>
    </message>
    <message>
        <source>Big5：繁体中文 Windows 的编码；它没有的字符（如简体字）无法保存。</source>
        <translation>Big5：繁體中文 Windows 的編碼；它沒有的字符（如簡體字）無法保存。</translation>
    </message>
    <message>
        <source>UTF-8：什么字符都能保存，如今的程序都能读。</source>
        <translation>UTF-8：什麼字符都能保存，如今的程式都能讀。</translation>
    </message>
    <message>
        <source>保存和分组保存写入文件的编码。</source>
        <translation>保存和分組保存寫入文件的編碼。</translation>
    </message>
    <message>
        <source>保存的编码</source>
        <translation>保存的編碼</translation>
    </message>
    <message>
        <source>随机源</source>
        <translation>隨機源</translation>
    </message>
    <message>
        <source>时钟：每抽一项前按当前时间重新设定随机数，与以前的生成器抽法相同；抽出的公式各长度、各参与项的机会并不相等。</source>
        <translation>時鐘：每抽一項前按當前時間重新設定隨機數，與以前的生成器抽法相同；抽出的公式各長度、各參與項的機會並不相等。</translation>
    </message>
    <message>
        <source>均匀：各长度、各参与项的机会相等；生成条数接近全部可能的公式时也能很快生成完。</source>
        <translation>均勻：各長度、各參與項的機會相等；生成條數接近全部可能的公式時也能很快生成完。</translation>
    </message>
    <message>
        <source>时钟</source>
        <translation>時鐘</translation>
    </message>
    <message>
        <source>均匀</source>
        <translation>均勻</translation>
    </message>
    <message>
        <source>当前公式由时钟随机源生成</source>
        <translation>當前公式由時鐘隨機源生成</translation>
    </message>
    <message>
        <source>当前公式由均匀随机源生成</source>
        <translation>當前公式由均勻隨機源生成</translation>
    </message>
    <message>
        <source>当前公式从文件导入</source>
        <translation>當前公式從文件導入</translation>
    </message>
</context>
<context>
    <name>hc::WorkProgress</name>
    <message>
        <source>%1 / %2 行</source>
        <translation>%1 / %2 行</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>%1 / %2 条</source>
        <translation>%1 / %2 條</translation>
    </message>
    <message>
        <source>%1 条</source>
        <translation>%1 條</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>hc::base</name>
    <message>
        <source>不支持的编码：%1（可用 gb18030、big5 或 utf-8）。</source>
        <translation>不支援的編碼：%1（可用 gb18030、big5 或 utf-8）。</translation>
    </message>
    <message>
        <source>%1（%2）无法用 %3 表示（可改用 UTF-8）</source>
        <extracomment>A character (%1, quoted), its code (%2, U+7801) and the encoding that lacks it (%3, Big5).</extracomment>
        <translation>%1（%2）無法用 %3 表示（可改用 UTF-8）</translation>
    </message>
    <message>
        <source>“%1”</source>
        <extracomment>A name or a character quoted in a message, in the quotation marks of the edition.</extracomment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>%1 等 %2 个</source>
        <extracomment>The first few names of a list (%1, joined by 、) and how many there are in all (%2).</extracomment>
        <translation>%1 等 %2 個</translation>
    </message>
</context>
<context>
    <name>hc::cli</name>
    <message>
        <source>程序旁的 mdata\属性.ini</source>
        <translation>程式旁的 mdata\属性.ini</translation>
    </message>
    <message>
        <source>程序旁的 mdata/属性.ini，没有时用
                      $XDG_DATA_HOME/hengchuan/mdata/属性.ini，见 docs/files.md</source>
        <translation>程式旁的 mdata/属性.ini，沒有時用
                      $XDG_DATA_HOME/hengchuan/mdata/属性.ini，見 docs/files.md</translation>
    </message>
    <message>
        <source>                      其他文字在终端中照常显示，重定向到文件或管道时默认 UTF-8
</source>
        <translation>                      其他文字在終端中照常顯示，重定向到文件或管道時預設 UTF-8
</translation>
    </message>
    <message>
        <source>衡川公式生成器 命令行版

用法：
</source>
        <translation>衡川公式生成器 命令行版

用法：
</translation>
    </message>
    <message>
        <source>                      其他文字在控制台中照常显示，重定向到文件或管道时默认用
                      控制台的代码页（简体中文 Windows 为 GBK，繁体中文为 Big5），
                      行尾 CR LF
</source>
        <translation>                      其他文字在主控台中照常顯示，重定向到文件或管道時預設用
                      主控台的代碼頁（簡體中文 Windows 為 GBK，繁體中文為 Big5），
                      行尾 CR LF
</translation>
    </message>
    <message>
        <source>系统的代码页为 950（繁体中文 Windows）</source>
        <translation>系統的代碼頁為 950（繁體中文 Windows）</translation>
    </message>
    <message>
        <source>语言为繁体中文（zh_TW、zh_HK、zh_MO）</source>
        <translation>語言為繁體中文（zh_TW、zh_HK、zh_MO）</translation>
    </message>
    <message>
        <source>  hengchuan-cli --help
  hengchuan-cli --version

选项：
  --attributes FILE   属性文件（默认：%1）
  --positions TEXT    历史码位名，逗号分隔（默认：%3）
  --select NAMES      选择这些属性（逗号分隔；参与项按文件中的顺序）
  --select-all        选择全部属性
  --select-size SPEC  按成员数选择属性：3,5（指定数目）、12-12（范围）或 10（至少）
  --min N             最短公式长度（默认 10）
  --max N             最长公式长度（默认 30）
  --count N           生成条数（默认 1000）
  --max-adjust N      调节数上限，调节数取 0 … N-1（默认 12）
  --random SOURCE     随机源：clock（默认，每抽一项前按时钟重设种子）或 uniform（均匀的 std::mt19937_64）
  --seed N            可重复的生成：同一种子和输入得到相同的结果（0 … 18446744073709551615）
  --encoding E        输出编码：gb18030（兼容 GBK）、big5 或 utf-8。公式默认 gb18030，
                      %4时默认 big5；
%2  --input-encoding E  读入的属性文件和公式文件的编码：gb18030、big5 或 utf-8。默认看文件：
                      有字节顺序标记的按标记，UTF-8 的按 UTF-8，其余按 gb18030，
                      %4时按 big5
  --output FILE       写到文件（写完整后才替换原文件）
  --groups K          分成 K 组
  --output-dir DIR    分组文件所在的文件夹
  --quiet             不显示进度和摘要（generate、split）
  --json              以 JSON 输出报告，供脚本使用
  --all               check：列出全部发现（默认每种只列前 100 处，再给总数）
  --exclude FILE...   不再生成这些公式文件中已有的公式（其后直到下一个选项的词都是文件名）
  --                  选项到此为止，其后的词都是文件名（即使以 - 开头）

选项的先后不限。以 - 开头的文件名写在 -- 之后（--exclude -- -x.txt、check -- -x.txt），
或写成 ./-x.txt。

数字（--min、--max、--count、--max-adjust、--groups、--seed）：可有前导空格和一个正负号，
然后是十进制数字，或 $ 加十六进制数字（如 $1F 即 31）。

退出码：0 成功，1 文件无法读写（check：有重复或零字节），2 输入或用法错误，130 被 Ctrl-C 中止。
</source>
        <translation>  hengchuan-cli --help
  hengchuan-cli --version

選項：
  --attributes FILE   屬性文件（預設：%1）
  --positions TEXT    歷史碼位名，逗號分隔（預設：%3）
  --select NAMES      選擇這些屬性（逗號分隔；參與項按文件中的順序）
  --select-all        選擇全部屬性
  --select-size SPEC  按成員數選擇屬性：3,5（指定數目）、12-12（範圍）或 10（至少）
  --min N             最短公式長度（預設 10）
  --max N             最長公式長度（預設 30）
  --count N           生成條數（預設 1000）
  --max-adjust N      調節數上限，調節數取 0 … N-1（預設 12）
  --random SOURCE     隨機源：clock（預設，每抽一項前按時鐘重設種子）或 uniform（均勻的 std::mt19937_64）
  --seed N            可重複的生成：同一種子和輸入得到相同的結果（0 … 18446744073709551615）
  --encoding E        輸出編碼：gb18030（兼容 GBK）、big5 或 utf-8。公式預設 gb18030，
                      %4時預設 big5；
%2  --input-encoding E  讀入的屬性文件和公式文件的編碼：gb18030、big5 或 utf-8。預設看文件：
                      有字節順序標記的按標記，UTF-8 的按 UTF-8，其餘按 gb18030，
                      %4時按 big5
  --output FILE       寫到文件（寫完整後才替換原文件）
  --groups K          分成 K 組
  --output-dir DIR    分組文件所在的文件夾
  --quiet             不顯示進度和摘要（generate、split）
  --json              以 JSON 輸出報告，供腳本使用
  --all               check：列出全部發現（預設每種只列前 100 處，再給總數）
  --exclude FILE...   不再生成這些公式文件中已有的公式（其後直到下一個選項的詞都是文件名）
  --                  選項到此為止，其後的詞都是文件名（即使以 - 開頭）

選項的先後不限。以 - 開頭的文件名寫在 -- 之後（--exclude -- -x.txt、check -- -x.txt），
或寫成 ./-x.txt。

數字（--min、--max、--count、--max-adjust、--groups、--seed）：可有前導空格和一個正負號，
然後是十進制數字，或 $ 加十六進制數字（如 $1F 即 31）。

退出碼：0 成功，1 文件無法讀寫（check：有重複或零字節），2 輸入或用法錯誤，130 被 Ctrl-C 中止。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli attributes [--attributes FILE] [--encoding E] [--input-encoding E]
      列出属性：每行 属性名&lt;TAB&gt;成员数，按文件顺序。
</source>
        <translation>  hengchuan-cli attributes [--attributes FILE] [--encoding E] [--input-encoding E]
      列出屬性：每行 屬性名&lt;TAB&gt;成員數，按文件順序。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli items [--attributes FILE] [--positions TEXT]
                      (--select NAMES | --select-all | --select-size SPEC)
                      [--encoding E] [--input-encoding E]
      列出公式生成参与项，每行一个。
</source>
        <translation>  hengchuan-cli items [--attributes FILE] [--positions TEXT]
                      (--select NAMES | --select-all | --select-size SPEC)
                      [--encoding E] [--input-encoding E]
      列出公式生成參與項，每行一個。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli generate [--attributes FILE] [--positions TEXT]
                      (--select NAMES | --select-all | --select-size SPEC)
                      [--min N] [--max N] [--count N] [--max-adjust N]
                      [--random clock|uniform] [--seed N]
                      [--encoding E] [--input-encoding E]
                      [--output FILE | --groups K --output-dir DIR] [--quiet]
                      [--exclude FILE...]
      生成互不重复的随机公式（默认写到标准输出）。Ctrl-C 中止并写出已生成的公式。
      --exclude 之后的公式文件（到下一个选项为止）里的公式也不会再生成
      （参与项相同即为重复，不论顺序和调节数）。
      --random uniform 的种子来自操作系统的熵或 --seed。
</source>
        <translation>  hengchuan-cli generate [--attributes FILE] [--positions TEXT]
                      (--select NAMES | --select-all | --select-size SPEC)
                      [--min N] [--max N] [--count N] [--max-adjust N]
                      [--random clock|uniform] [--seed N]
                      [--encoding E] [--input-encoding E]
                      [--output FILE | --groups K --output-dir DIR] [--quiet]
                      [--exclude FILE...]
      生成互不重複的隨機公式（預設寫到標準輸出）。Ctrl-C 中止並寫出已生成的公式。
      --exclude 之後的公式文件（到下一個選項為止）裏的公式也不會再生成
      （參與項相同即為重複，不論順序和調節數）。
      --random uniform 的種子來自操作系統的熵或 --seed。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli split FILE --groups K --output-dir DIR [--encoding E] [--input-encoding E]
                      [--quiet]
      把公式文件分成 K 组，写成 组1.txt … 组K.txt。
</source>
        <translation>  hengchuan-cli split FILE --groups K --output-dir DIR [--encoding E] [--input-encoding E]
                      [--quiet]
      把公式文件分成 K 組，寫成 组1.txt … 组K.txt。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli check FILE... [--json] [--all] [--encoding E] [--input-encoding E]
      检查一个或几个公式文件（合在一起）中的重复公式（用到的参与项及其次数相同，
      不论顺序和调节数）、不是公式的行和零字节。每种列出前 100 处和总数（--all 列出全部）。
      没有重复和零字节时退出码 0，有时 1。
</source>
        <translation>  hengchuan-cli check FILE... [--json] [--all] [--encoding E] [--input-encoding E]
      檢查一個或幾個公式文件（合在一起）中的重複公式（用到的參與項及其次數相同，
      不論順序和調節數）、不是公式的行和零字節。每種列出前 100 處和總數（--all 列出全部）。
      沒有重複和零字節時退出碼 0，有時 1。
</translation>
    </message>
    <message>
        <source>  hengchuan-cli stats FILE [--json] [--encoding E] [--input-encoding E]
      公式文件的统计：公式条数、公式长度分布、各参与项的使用次数、调节数分布，
      各自与均匀分布比较的卡方值和 1% 界限。
</source>
        <translation>  hengchuan-cli stats FILE [--json] [--encoding E] [--input-encoding E]
      公式文件的統計：公式條數、公式長度分佈、各參與項的使用次數、調節數分佈，
      各自與均勻分佈比較的卡方值和 1% 界限。
</translation>
    </message>
    <message>
        <source>选项 %1 缺少取值。</source>
        <translation>選項 %1 缺少取值。</translation>
    </message>
    <message>
        <source>选项 %1 重复了。</source>
        <translation>選項 %1 重複了。</translation>
    </message>
    <message>
        <source>未知选项：%1（见 hengchuan-cli --help）。</source>
        <translation>未知選項：%1（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>未知选项：%1（以 - 开头的文件名写在 -- 之后，或写成 ./%1）。</source>
        <translation>未知選項：%1（以 - 開頭的文件名寫在 -- 之後，或寫成 ./%1）。</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <extracomment>An option (%1, --count) and what is wrong with its value (%2, a sentence).</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>多余的参数：%1。</source>
        <translation>多餘的參數：%1。</translation>
    </message>
    <message>
        <source>check 需要至少一个公式文件（见 hengchuan-cli --help）。</source>
        <translation>check 需要至少一個公式文件（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>，零字节 %1 处</source>
        <extracomment>How many zero bytes ended a file&apos;s text, a clause added to the summary.</extracomment>
        <translation>，零字節 %1 處</translation>
    </message>
    <message>
        <source>，读入时被改动的文件 %1 个</source>
        <extracomment>How many files changed while they were read, a clause added to the summary.</extracomment>
        <translation>，讀入時被改動的文件 %1 個</translation>
    </message>
    <message>
        <source>公式 %1 条，重复 %2 处，不是公式的行 %3 行%4。
</source>
        <extracomment>The formulas (%1), the repeats (%2), the lines that are no formula (%3), then the clauses of the findings only some files have (%4: ，零字节 N 处 …).</extracomment>
        <translation>公式 %1 條，重複 %2 處，不是公式的行 %3 行%4。
</translation>
    </message>
    <message>
        <source>重复：%1 与 %2
</source>
        <extracomment>The later line (%1, file:line) and the first (%2).</extracomment>
        <translation>重複：%1 與 %2
</translation>
    </message>
    <message>
        <source>……另有 %1 处重复没有列出（--all 列出全部）。
</source>
        <translation>……另有 %1 處重複沒有列出（--all 列出全部）。
</translation>
    </message>
    <message>
        <source>不是公式：%1（%2）
</source>
        <extracomment>The line (%1, file:line) and why it is no formula (%2).</extracomment>
        <translation>不是公式：%1（%2）
</translation>
    </message>
    <message>
        <source>……另有 %1 行不是公式的行没有列出（--all 列出全部）。
</source>
        <translation>……另有 %1 行不是公式的行沒有列出（--all 列出全部）。
</translation>
    </message>
    <message>
        <source>零字节：%1
</source>
        <translation>零字節：%1
</translation>
    </message>
    <message>
        <source>改动：%1
</source>
        <translation>改動：%1
</translation>
    </message>
    <message>
        <source>缺少命令（见 hengchuan-cli --help）。</source>
        <translation>缺少命令（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>未知命令：%1（见 hengchuan-cli --help）。</source>
        <translation>未知命令：%1（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>内存不足
</source>
        <translation>記憶體不足
</translation>
    </message>
    <message>
        <source>系统错误（%1 &quot;%2&quot;）：%3。
</source>
        <extracomment>The system&apos;s name of the call (%1, open, fsync), the path (%2) and the reason (%3).</extracomment>
        <translation>系統錯誤（%1 &quot;%2&quot;）：%3。
</translation>
    </message>
    <message>
        <source>内部错误：未知的异常。
</source>
        <translation>內部錯誤：未知的異常。
</translation>
    </message>
    <message>
        <source>无法写入标准输出。</source>
        <translation>無法寫入標準輸出。</translation>
    </message>
    <message>
        <source>无法写入文件夹 &quot;%1&quot;：至少需要 %2，磁盘只剩 %3。</source>
        <extracomment>The folder or file (%1), the least the formulas take (%2, 12.5 MB) and the room on its disk (%3).</extracomment>
        <translation>無法寫入文件夾 &quot;%1&quot;：至少需要 %2，磁碟只剩 %3。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：至少需要 %2，磁盘只剩 %3。</source>
        <translation>無法寫入文件 &quot;%1&quot;：至少需要 %2，磁碟只剩 %3。</translation>
    </message>
    <message>
        <source>警告：公式最长时共需 %1，磁盘只剩 %2；写不下时会在写入前拒绝保存。
</source>
        <translation>警告：公式最長時共需 %1，磁碟只剩 %2；寫不下時會在寫入前拒絕保存。
</translation>
    </message>
    <message>
        <source>无法写入标准输出：%1。</source>
        <translation>無法寫入標準輸出：%1。</translation>
    </message>
    <message>
        <source>警告：参与项中的 %1 不在 GBK 中，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出；要让它们能显示，请用 --encoding utf-8。
</source>
        <extracomment>The characters (%1, quoted) of the items that GBK lacks.</extracomment>
        <translation>警告：參與項中的 %1 不在 GBK 中，只認 GBK 的程式（如簡體中文 Windows 的記事本）顯示不出；要讓它們能顯示，請用 --encoding utf-8。
</translation>
    </message>
    <message>
        <source>--exclude 后面需要至少一个公式文件。</source>
        <translation>--exclude 後面需要至少一個公式文件。</translation>
    </message>
    <message>
        <source>排除 %1 个文件中的公式：用到 %2 行（%3 条不同的公式），跳过 %4 行（不是公式，或用到不参与生成的项）。
</source>
        <extracomment>The files (%1), the lines used (%2), the distinct formulas in them (%3) and the lines skipped (%4).</extracomment>
        <translation>排除 %1 個文件中的公式：用到 %2 行（%3 條不同的公式），跳過 %4 行（不是公式，或用到不參與生成的項）。
</translation>
    </message>
    <message>
        <source>--random 只能是 clock 或 uniform。</source>
        <translation>--random 只能是 clock 或 uniform。</translation>
    </message>
    <message>
        <source>--groups 和 --output-dir 需要一起使用。</source>
        <translation>--groups 和 --output-dir 需要一起使用。</translation>
    </message>
    <message>
        <source>--output 不能和 --groups 一起使用。</source>
        <translation>--output 不能和 --groups 一起使用。</translation>
    </message>
    <message>
        <source>公式生成参与项只有 %1 个，至少需要 %2 个。</source>
        <translation>公式生成參與項只有 %1 個，至少需要 %2 個。</translation>
    </message>
    <message>
        <source>警告：%1；--random uniform 不会。
</source>
        <extracomment>Why the clock source will be slow (%1).</extracomment>
        <translation>警告：%1；--random uniform 不會。
</translation>
    </message>
    <message>
        <source>已中止：没有生成公式，没有写入分组文件。
</source>
        <translation>已中止：沒有生成公式，沒有寫入分組文件。
</translation>
    </message>
    <message>
        <source>已中止：写出了已生成的 %1 条公式，分成 %2 组（要求 %3 组，公式不够）。
</source>
        <translation>已中止：寫出了已生成的 %1 條公式，分成 %2 組（要求 %3 組，公式不夠）。
</translation>
    </message>
    <message>
        <source>已中止：写出了已生成的 %1 条公式，分成 %2 组。
</source>
        <translation>已中止：寫出了已生成的 %1 條公式，分成 %2 組。
</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>保存中</translation>
    </message>
    <message>
        <source>已中止：没有写入 &quot;%1&quot;，它保持原样。
</source>
        <translation>已中止：沒有寫入 &quot;%1&quot;，它保持原樣。
</translation>
    </message>
    <message>
        <source>已中止：写出了已生成的 %1 条公式
</source>
        <translation>已中止：寫出了已生成的 %1 條公式
</translation>
    </message>
    <message>
        <source>已生成 %1 条公式
</source>
        <translation>已生成 %1 條公式
</translation>
    </message>
    <message>
        <source>已中止：没有改动任何文件。
</source>
        <translation>已中止：沒有改動任何文件。
</translation>
    </message>
    <message>
        <source>请用 --select、--select-all 或 --select-size 中的一个选择属性。</source>
        <translation>請用 --select、--select-all 或 --select-size 中的一個選擇屬性。</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 中没有属性（没有 [属性名] 一行）。</source>
        <translation>屬性文件 &quot;%1&quot; 中沒有屬性（沒有 [屬性名] 一行）。</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 中没有属性“%2”。</source>
        <translation>屬性文件 &quot;%1&quot; 中沒有屬性「%2」。</translation>
    </message>
    <message>
        <source>没有选中任何属性（各属性的成员数见 hengchuan-cli attributes）。</source>
        <translation>沒有選中任何屬性（各屬性的成員數見 hengchuan-cli attributes）。</translation>
    </message>
    <message>
        <source>没有码位名（例如 平一,特码）。</source>
        <translation>沒有碼位名（例如 平一,特碼）。</translation>
    </message>
    <message>
        <source>split 需要一个公式文件（见 hengchuan-cli --help）。</source>
        <translation>split 需要一個公式文件（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>split 需要 --groups K 和 --output-dir DIR。</source>
        <translation>split 需要 --groups K 和 --output-dir DIR。</translation>
    </message>
    <message>
        <source>公式文件 &quot;%1&quot; 中没有公式，无法分组。</source>
        <translation>公式文件 &quot;%1&quot; 中沒有公式，無法分組。</translation>
    </message>
    <message>
        <source>分组中</source>
        <translation>分組中</translation>
    </message>
    <message>
        <source>已把 %1 条公式分成 %2 组，写入 %3。
</source>
        <translation>已把 %1 條公式分成 %2 組，寫入 %3。
</translation>
    </message>
    <message>
        <source>%1：%2。
</source>
        <extracomment>A histogram&apos;s title (%1) and its chi-square figures (%2).</extracomment>
        <translation>%1：%2。
</translation>
    </message>
    <message>
        <source>stats 需要一个公式文件（见 hengchuan-cli --help）。</source>
        <translation>stats 需要一個公式文件（見 hengchuan-cli --help）。</translation>
    </message>
    <message>
        <source>公式 %1 条，不是公式的行 %2 行。每行：值、条数、均匀时的条数。
</source>
        <translation>公式 %1 條，不是公式的行 %2 行。每行：值、條數、均勻時的條數。
</translation>
    </message>
    <message>
        <source>公式长度（项数）</source>
        <translation>公式長度（項數）</translation>
    </message>
    <message>
        <source>参与项使用次数</source>
        <translation>參與項使用次數</translation>
    </message>
    <message>
        <source>调节数</source>
        <translation>調節數</translation>
    </message>
    <message>
        <source>生成中</source>
        <translation>生成中</translation>
    </message>
</context>
<context>
    <name>hc::elements</name>
    <message>
        <source>参与项 %1 含有“+”，公式文件中的这些公式无法读回，请改名。</source>
        <translation>參與項 %1 含有「+」，公式文件中的這些公式無法讀回，請改名。</translation>
    </message>
    <message>
        <source>平一,平二,平三,平四,平五,平六,特码</source>
        <translation>平一,平二,平三,平四,平五,平六,特碼</translation>
    </message>
    <message>
        <source>有空的参与项（码位名和属性名都是空的）。</source>
        <translation>有空的參與項（碼位名和屬性名都是空的）。</translation>
    </message>
    <message>
        <source>参与项 %1 不止一个（码位名重复，或码位名与属性名连起来相同），生成的公式会重复。</source>
        <translation>參與項 %1 不止一個（碼位名重複，或碼位名與屬性名連起來相同），生成的公式會重複。</translation>
    </message>
    <message>
        <source>属性 %1 的名字含有“+”，公式文件中用到它的公式无法读回，请在属性文件中改名。</source>
        <translation>屬性 %1 的名字含有「+」，公式文件中用到它的公式無法讀回，請在屬性文件中改名。</translation>
    </message>
</context>
<context>
    <name>hc::engine</name>
    <message>
        <source>%1 条</source>
        <translation>%1 條</translation>
    </message>
    <message>
        <source>%1 万条</source>
        <translation>%1 萬條</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，这次生成会很慢，可能很久都生成不完</source>
        <translation>這台電腦的計時器太粗，時鐘隨機源連續幾次讀到同一個值，這次生成會很慢，可能很久都生成不完</translation>
    </message>
    <message>
        <source>这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，生成约 %1以后会越来越慢，可能很久都生成不完</source>
        <translation>這台電腦的計時器太粗，時鐘隨機源連續幾次讀到同一個值，生成約 %1以後會越來越慢，可能很久都生成不完</translation>
    </message>
    <message>
        <source>没有“+”</source>
        <translation>沒有「+」</translation>
    </message>
    <message>
        <source>最后一项不是调节数</source>
        <translation>最後一項不是調節數</translation>
    </message>
    <message>
        <source>有空的参与项</source>
        <translation>有空的參與項</translation>
    </message>
    <message>
        <source>没有可比较的卡方值</source>
        <translation>沒有可比較的卡方值</translation>
    </message>
    <message>
        <source>卡方 %1，自由度 %2，1% 界限 %3，在界限内</source>
        <extracomment>The chi-square figure (%1), its degrees of freedom (%2) and the figure it stays below 99 times in 100 (%3).</extracomment>
        <translation>卡方 %1，自由度 %2，1% 界限 %3，在界限內</translation>
    </message>
    <message>
        <source>卡方 %1，自由度 %2，1% 界限 %3，超出界限</source>
        <translation>卡方 %1，自由度 %2，1% 界限 %3，超出界限</translation>
    </message>
    <message>
        <source>已生成 %1 条公式，其余可能的公式都与列表中原有、尚未覆盖的公式相同，无法生成 %2 条。</source>
        <translation>已生成 %1 條公式，其餘可能的公式都與列表中原有、尚未覆蓋的公式相同，無法生成 %2 條。</translation>
    </message>
    <message>
        <source>内存不足，无法完成公式生成，请减少生成条数。</source>
        <translation>記憶體不足，無法完成公式生成，請減少生成條數。</translation>
    </message>
    <message>
        <source>生成条数是全部可能公式的 %1 %，时钟随机源会抽到越来越多的重复公式，可能很久都生成不完</source>
        <translation>生成條數是全部可能公式的 %1 %，時鐘隨機源會抽到越來越多的重複公式，可能很久都生成不完</translation>
    </message>
    <message>
        <source>公式长设置的最短长度不能小于 1。</source>
        <translation>公式長設置的最短長度不能小於 1。</translation>
    </message>
    <message>
        <source>公式长设置的最短长度不能大于最长长度。</source>
        <translation>公式長設置的最短長度不能大於最長長度。</translation>
    </message>
    <message>
        <source>公式长设置的最长长度不能超过 %1。</source>
        <translation>公式長設置的最長長度不能超過 %1。</translation>
    </message>
    <message>
        <source>生成条数不能为负数。</source>
        <translation>生成條數不能為負數。</translation>
    </message>
    <message>
        <source>最大调节数不能为负数。</source>
        <translation>最大調節數不能為負數。</translation>
    </message>
    <message>
        <source>公式生成参与项过多。</source>
        <translation>公式生成參與項過多。</translation>
    </message>
    <message>
        <source>这些参与项在所设公式长度下最多只能组成 %1 条互不重复的公式，生成条数不能超过它。</source>
        <translation>這些參與項在所設公式長度下最多只能組成 %1 條互不重複的公式，生成條數不能超過它。</translation>
    </message>
    <message>
        <source>这些参与项在所设公式长度下最多只能组成 %1 条互不重复的公式，除去排除文件中的 %2 条，只剩 %3 条，生成条数不能超过它。</source>
        <translation>這些參與項在所設公式長度下最多只能組成 %1 條互不重複的公式，除去排除文件中的 %2 條，只剩 %3 條，生成條數不能超過它。</translation>
    </message>
    <message>
        <source>生成 %1 条公式约需 %2 MB 内存，超过本机的 %3 MB，请减少生成条数或最长公式长度。</source>
        <translation>生成 %1 條公式約需 %2 MB 記憶體，超過本機的 %3 MB，請減少生成條數或最長公式長度。</translation>
    </message>
</context>
<context>
    <name>hc::files</name>
    <message>
        <source>文件正被另一个程序使用，关闭它后再试</source>
        <translation>文件正被另一個程式使用，關閉它後再試</translation>
    </message>
    <message>
        <source>文件正被另一个程序锁定，关闭它后再试</source>
        <translation>文件正被另一個程式鎖定，關閉它後再試</translation>
    </message>
    <message>
        <source>Windows 的文件名和文件夹名不能以点或空格结尾</source>
        <translation>Windows 的文件名和文件夾名不能以點或空格結尾</translation>
    </message>
    <message>
        <source>%1 是 Windows 的设备名（CON、PRN、AUX、NUL、COM1–COM9、LPT1–LPT9，带不带扩展名都一样）</source>
        <translation>%1 是 Windows 的設備名（CON、PRN、AUX、NUL、COM1–COM9、LPT1–LPT9，帶不帶擴展名都一樣）</translation>
    </message>
    <message>
        <source>文件名 &quot;%1&quot; 不能用：%2。请换一个名字。</source>
        <translation>文件名 &quot;%1&quot; 不能用：%2。請換一個名字。</translation>
    </message>
    <message>
        <source>文件夹名 &quot;%1&quot; 不能用：%2。请换一个名字。</source>
        <translation>文件夾名 &quot;%1&quot; 不能用：%2。請換一個名字。</translation>
    </message>
    <message>
        <source>属性文件 &quot;%1&quot; 不存在。</source>
        <translation>屬性文件 &quot;%1&quot; 不存在。</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>文件或文件夾不存在</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>沒有權限</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>磁碟空間不足</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>超出磁碟配額</translation>
    </message>
    <message>
        <source>磁盘或文件系统只读</source>
        <translation>磁碟或文件系統唯讀</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>這是一個文件夾</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>路徑中有一段不是文件夾</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>文件名太長</translation>
    </message>
    <message>
        <source>已有同名的文件</source>
        <translation>已有同名的文件</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>文件太大</translation>
    </message>
    <message>
        <source>读写出错（输入/输出错误）</source>
        <translation>讀寫出錯（輸入/輸出錯誤）</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>打開的文件太多</translation>
    </message>
    <message>
        <source>符号链接层数太多</source>
        <translation>符號連結層數太多</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>文件系统不支持这一操作</source>
        <translation>文件系統不支援這一操作</translation>
    </message>
    <message>
        <source>无法打开文件 &quot;%1&quot;：%2。</source>
        <translation>無法打開文件 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2。</source>
        <translation>無法讀取文件 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2。</source>
        <translation>無法寫入文件 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>无法创建文件夹 &quot;%1&quot;：%2。</source>
        <translation>無法創建文件夾 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>没有改动任何文件。</source>
        <translation>沒有改動任何文件。</translation>
    </message>
    <message>
        <source>文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节，其后是原有内容的其余 %3 字节。</source>
        <extracomment>The bytes of the new content (%1), of which the file holds the first %2, then the rest of the old (%3 bytes).</extracomment>
        <translation>文件已被改動：現在是新內容（共 %1 字節）的前 %2 字節，其後是原有內容的其餘 %3 字節。</translation>
    </message>
    <message>
        <source>文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节，原有内容已不在。</source>
        <translation>文件已被改動：現在是新內容（共 %1 字節）的前 %2 字節，原有內容已不在。</translation>
    </message>
    <message>
        <source>文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节。</source>
        <translation>文件已被改動：現在是新內容（共 %1 字節）的前 %2 字節。</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 是只读的。</source>
        <translation>文件 &quot;%1&quot; 是唯讀的。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：管道 &quot;%2&quot; 是用户 %3 放在人人可写的共享文件夹里的，不会写入它。</source>
        <extracomment>The file (%1), the FIFO (named pipe) it is or leads to (%2) and the user who made it (%3).</extracomment>
        <translation>無法寫入文件 &quot;%1&quot;：管道 &quot;%2&quot; 是用户 %3 放在人人可寫的共享文件夾裏的，不會寫入它。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：符号链接 &quot;%2&quot; 是用户 %3 放在人人可写的共享文件夹里的，不会跟着它写入。</source>
        <extracomment>The file (%1), the link (%2) and the user who made it (%3).</extracomment>
        <translation>無法寫入文件 &quot;%1&quot;：符號連結 &quot;%2&quot; 是用户 %3 放在人人可寫的共享文件夾裏的，不會跟着它寫入。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：新内容无法暂存到%2。</source>
        <extracomment>The file (%1) and the user&apos;s cache that is not the user&apos;s own, with why (%2).</extracomment>
        <translation>無法寫入文件 &quot;%1&quot;：新內容無法暫存到%2。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：新内容无法暂存到用户的缓存 &quot;%2&quot;（%3）。</source>
        <extracomment>The file (%1), the cache folder (%2) and the system&apos;s reason (%3).</extracomment>
        <translation>無法寫入文件 &quot;%1&quot;：新內容無法暫存到用户的快取 &quot;%2&quot;（%3）。</translation>
    </message>
    <message>
        <source>组数须是 1 到 %1 之间的整数（共有 %1 条公式），输入的是 %2。</source>
        <extracomment>The number of formulas (%1) and the number of groups typed (%2).</extracomment>
        <translation>組數須是 1 到 %1 之間的整數（共有 %1 條公式），輸入的是 %2。</translation>
    </message>
    <message>
        <source>无法分组保存到 &quot;%1&quot;：%2。</source>
        <translation>無法分組保存到 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>%1 已是新的；%2</source>
        <extracomment>The group files put in place (%1: 组1.txt … 组3.txt) before the one that failed, and where the rest wait (%2).</extracomment>
        <translation>%1 已是新的；%2</translation>
    </message>
    <message>
        <source>%1 已被改动；%2</source>
        <extracomment>The first group file (%1), changed by a write in place that failed part way, and where the rest wait (%2).</extracomment>
        <translation>%1 已被改動；%2</translation>
    </message>
    <message>
        <source>注意：文件夹中还有以前分组保存的 %1，和这次的分组一起使用会有重复的公式。</source>
        <translation>注意：文件夾中還有以前分組保存的 %1，和這次的分組一起使用會有重複的公式。</translation>
    </message>
    <message>
        <source>%1 第 %2 行有零字节，其后 %3 字节没有读入。</source>
        <translation>%1 第 %2 行有零字節，其後 %3 字節沒有讀入。</translation>
    </message>
    <message>
        <source>不是普通文件（设备或管道）</source>
        <translation>不是普通文件（設備或管道）</translation>
    </message>
    <message>
        <source>大小没有变（%1 字节），内容被写过</source>
        <translation>大小沒有變（%1 字節），內容被寫過</translation>
    </message>
    <message>
        <source>开始读时 %1 字节，读完时 %2 字节</source>
        <translation>開始讀時 %1 字節，讀完時 %2 字節</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 在读入时被改动了（%2）。</source>
        <extracomment>The file (%1) and how it changed (%2: its sizes before and after, or that it kept its size).</extracomment>
        <translation>文件 &quot;%1&quot; 在讀入時被改動了（%2）。</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 在读入时被改动了（%2）：读入了 %3 行，不一定是它现在的内容。</source>
        <extracomment>The same, with the lines read (%3).</extracomment>
        <translation>文件 &quot;%1&quot; 在讀入時被改動了（%2）：讀入了 %3 行，不一定是它現在的內容。</translation>
    </message>
    <message>
        <source>它是符号链接</source>
        <translation>它是符號連結</translation>
    </message>
    <message>
        <source>它不是文件夹</source>
        <translation>它不是文件夾</translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>它属于用户 %1</source>
        <translation>它屬於用户 %1</translation>
    </message>
    <message>
        <source>别的用户也能改写它</source>
        <translation>別的用户也能改寫它</translation>
    </message>
    <message>
        <source>它所在的文件夹别的用户也能改动</source>
        <translation>它所在的文件夾別的用户也能改動</translation>
    </message>
    <message>
        <source>%1 … %2（共 %3 个文件）</source>
        <extracomment>The first and the last file of a save (组1.txt … 组8.txt) and how many there are.</extracomment>
        <translation>%1 … %2（共 %3 個文件）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不能当作保存记录（%2）：没有照它做，也没有删除它。</source>
        <extracomment>The journal (%1) and why it is not trusted (%2).</extracomment>
        <translation>&quot;%1&quot; 不能當作保存記錄（%2）：沒有照它做，也沒有刪除它。</translation>
    </message>
    <message>
        <source>保存记录 &quot;%1&quot; 记的 &quot;%2&quot; 不在它所在的文件夹里（文件夹也许被移动过），新内容仍在它所记的临时文件里：没有照它做，也没有删除它。</source>
        <extracomment>The journal (%1) and the file it names (%2) that is not in the journal&apos;s folder.</extracomment>
        <translation>保存記錄 &quot;%1&quot; 記的 &quot;%2&quot; 不在它所在的文件夾裏（文件夾也許被移動過），新內容仍在它所記的臨時文件裏：沒有照它做，也沒有刪除它。</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：临时文件 &quot;%2&quot; 不是你的，也不属于它要替换的文件的主人。</source>
        <extracomment>The file to replace (%1) and the temporary file (%2) that is neither the user&apos;s nor the file&apos;s owner&apos;s.</extracomment>
        <translation>無法寫入文件 &quot;%1&quot;：臨時文件 &quot;%2&quot; 不是你的，也不屬於它要替換的文件的主人。</translation>
    </message>
    <message>
        <source>上次保存到 &quot;%1&quot; 时被中断，补完时出错：%2完整的新内容仍在 &quot;%3&quot;，记录在 &quot;%4&quot;。</source>
        <extracomment>The folder (%1), the failure (%2, a sentence), the temporary file (%3) and the journal (%4).</extracomment>
        <translation>上次保存到 &quot;%1&quot; 時被中斷，補完時出錯：%2完整的新內容仍在 &quot;%3&quot;，記錄在 &quot;%4&quot;。</translation>
    </message>
    <message>
        <source>上次保存到 &quot;%1&quot; 时被中断，现已补完：那次保存的新内容已写入 %2。</source>
        <extracomment>The folder (%1) and the files put in place (%2).</extracomment>
        <translation>上次保存到 &quot;%1&quot; 時被中斷，現已補完：那次保存的新內容已寫入 %2。</translation>
    </message>
    <message>
        <source>用户的缓存（找不到可以写入的缓存文件夹）</source>
        <translation>用户的快取（找不到可以寫入的快取文件夾）</translation>
    </message>
    <message>
        <source>用户的缓存 &quot;%1&quot;（%2）</source>
        <extracomment>The cache folder (%1) and why it is not trusted (%2).</extracomment>
        <translation>用户的快取 &quot;%1&quot;（%2）</translation>
    </message>
    <message>
        <source>另一个保存正在写这个文件夹，等待…</source>
        <translation>另一個保存正在寫這個文件夾，等待…</translation>
    </message>
    <message>
        <source>已删除以前被中断的保存留下的 %1 个临时文件（%2）。</source>
        <extracomment>How many temporary files were removed (%1) and their size (%2: 300 字节, 2.5 MB).</extracomment>
        <translation>已刪除以前被中斷的保存留下的 %1 個臨時文件（%2）。</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 字節</translation>
    </message>
    <message>
        <source>需要 %1，磁盘只剩 %2</source>
        <translation>需要 %1，磁碟只剩 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 已被占用（%2），这次保存的记录改放在用户的缓存里。</source>
        <extracomment>The journal&apos;s name (%1) and what stands there (%2).</extracomment>
        <translation>&quot;%1&quot; 已被佔用（%2），這次保存的記錄改放在用户的快取裏。</translation>
    </message>
    <message>
        <source>无法保存到 &quot;%1&quot;：这次保存的记录无处可放：%2。</source>
        <translation>無法保存到 &quot;%1&quot;：這次保存的記錄無處可放：%2。</translation>
    </message>
    <message>
        <source>无法保存到 &quot;%1&quot;：保存记录 &quot;%2&quot; 已被占用（%3）。</source>
        <translation>無法保存到 &quot;%1&quot;：保存記錄 &quot;%2&quot; 已被佔用（%3）。</translation>
    </message>
    <message>
        <source>新内容保存在临时文件中，记录在 &quot;%1&quot;；下次保存到这个文件夹或读取其中的文件时会补完。</source>
        <translation>新內容保存在臨時文件中，記錄在 &quot;%1&quot;；下次保存到這個文件夾或讀取其中的文件時會補完。</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 在分组时被改动了（和刚才数行时的不同）。</source>
        <translation>文件 &quot;%1&quot; 在分組時被改動了（和剛才數行時的不同）。</translation>
    </message>
</context>
</TS>

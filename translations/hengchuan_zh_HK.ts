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
</context>
<context>
    <name>hc::FileWork</name>
    <message>
        <source>正在检查字符</source>
        <translation>正在檢查字符</translation>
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
        <source>一次只导入一个文件：其余 %1 个文件没有导入。</source>
        <translation>一次只導入一個文件：其餘 %1 個文件沒有導入。</translation>
    </message>
    <message>
        <source>属性文件已按 %1 重新读入：%2 个属性。</source>
        <translation>屬性文件已按 %1 重新讀入：%2 個屬性。</translation>
    </message>
    <message>
        <source>拖入或用本程序打开的属性文件不会被读入：程序读的总是 &quot;%1&quot;（“关于”里也写着）。要用 %2 中的属性，请把它复制成这个文件，再按“智”重新读入，或重新启动程序。</source>
        <translation>拖入或用本程式打開的屬性文件不會被讀入：程式讀的總是 &quot;%1&quot;（「關於」裏也寫着）。要用 %2 中的屬性，請把它複製成這個文件，再按「智」重新讀入，或重新啓動程式。</translation>
    </message>
</context>
<context>
    <name>hc::ResultView</name>
    <message>
        <source>共 %1 行</source>
        <translation>共 %1 行</translation>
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
    <message>
        <source>柱为条数，红线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。</source>
        <translation>柱為條數，紅線為均勻時的條數；卡方超出 1% 界限，説明不像均勻抽出的。</translation>
    </message>
</context>
<context>
    <name>hc::StatusBar</name>
    <message>
        <source>编码</source>
        <translation>編碼</translation>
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
        <source>GB18030：与 GBK 完全兼容，简体中文 Windows 的记事本等程序都能读；GBK 没有的字符（如 €、𠀀），这些程序显示不出。</source>
        <translation>GB18030：與 GBK 完全兼容，簡體中文 Windows 的記事本等程式都能讀；GBK 沒有的字符（如 €、𠀀），這些程式顯示不出。</translation>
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
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>utahako::Message</name>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>読み取りの権限がないか、ほかのプログラムが使用中です。</source>
        <translation>There is no permission to read it, or another program is using it.</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダーです。</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>ふつうのファイルではありません (パイプ、ソケット、デバイスなど)。読めるのはふつうのファイルだけです。</source>
        <translation>It is not a regular file (a pipe, a socket, a device...). Only regular files can be read.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>大きすぎて読み込めません。</source>
        <translation>It is too large to read.</translation>
    </message>
    <message>
        <source>ファイルの名前が長すぎます。</source>
        <translation>The file&apos;s name is too long.</translation>
    </message>
    <message>
        <source>読み込みに失敗しました。</source>
        <translation>Reading failed.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。読み込めるのは %1 MB までです。</source>
        <translation>The file is too large. Up to %1 MB can be read.</translation>
    </message>
    <message>
        <source>フレーズファイル「%1」を読み込めません: %2</source>
        <translation>Cannot read the phrase file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>フレーズファイル「%1」は %2 行あります。読み込める行数は %3 行までです。</source>
        <translation>The phrase file &quot;%1&quot; has %2 lines. Up to %3 lines can be read.</translation>
    </message>
    <message>
        <source>%1インストールされたフレーズファイルは「%2」にあります。</source>
        <translation>%1 The installed phrase file is at &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>フレーズファイルに開始フレーズがありません。EOS の行に、行の始めに置くフレーズを並べてください。</source>
        <translation>The phrase file has no start phrase. List the phrases that begin a line on the line of EOS.</translation>
    </message>
    <message>
        <source>行数「%1」を数として読めません。</source>
        <translation>The number of lines &quot;%1&quot; cannot be read as a number.</translation>
    </message>
    <message>
        <source>行数「%1」は扱える範囲を超えています。-2147483648 から 2147483647 までの数にしてください。</source>
        <translation>The number of lines &quot;%1&quot; is out of range. Give a number from -2147483648 to 2147483647.</translation>
    </message>
    <message>
        <source>詩が長くなりすぎたので、生成をやめました (%1 MB まで)。行数を減らすか、フレーズファイルにとても長いフレーズが続いていないか確かめてください。</source>
        <translation>The poem grew too long, so writing it stopped (at %1 MB). Ask for fewer lines, or see whether very long phrases follow one another in the phrase file.</translation>
    </message>
    <message>
        <source>「%1」という開始フレーズも、「%1」を含む開始フレーズもありません。近いものもありません。</source>
        <translation>There is no start phrase &quot;%1&quot; and none that holds &quot;%1&quot;, nor any near it.</translation>
    </message>
    <message>
        <source>「%1」という開始フレーズも、「%1」を含む開始フレーズもありません。近いもの: %2</source>
        <translation>There is no start phrase &quot;%1&quot; and none that holds &quot;%1&quot;. Near it:%2</translation>
    </message>
    <message>
        <source>%2、「%1」</source>
        <translation>%2, &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 行目に %3の行を作れませんでした (%2 回引いても合いません)。このフレーズファイルではこの形は作れないようです。</source>
        <translation>Could not make line %1 of %3 (%2 draws did not fit). This phrase file seems unable to make this form.</translation>
    </message>
    <message>
        <source>%1 音</source>
        <translation>%1 morae</translation>
    </message>
    <message>
        <source>テキストファイル「%1」を開けません: %2</source>
        <translation>Cannot open the text file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>テキストファイル「%1」を読み込めません: %2</source>
        <translation>Cannot read the text file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>テキストファイル「%1」は大きすぎて開けません。開けるのは %2 MB (%3 バイト) までです。</source>
        <translation>The text file &quot;%1&quot; is too large to open. Up to %2 MB (%3 bytes) can be opened.</translation>
    </message>
    <message>
        <source>テキストファイル「%1」は大きすぎて、テキストボックスに入りきりません。テキストボックスは前の内容のままです。</source>
        <translation>The text file &quot;%1&quot; is too large for the text box. The text box keeps what it held.</translation>
    </message>
    <message>
        <source>ヘルプファイル「%1」を表示するプログラムを起動できません。</source>
        <translation>Cannot start a program to show the help file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ヘルプエンジン (%1) を呼び出せません。</source>
        <translation>Cannot call the help engine (%1).</translation>
    </message>
    <message>
        <source>レジストリの値が NUL で終わっていません</source>
        <translation>The registry value does not end in NUL</translation>
    </message>
    <message>
        <source>フレーズファイル「%1」に書き込めません: %2</source>
        <translation>Cannot write the phrase file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>読み出す側のいないパイプです。</source>
        <translation>Nothing reads from the pipe.</translation>
    </message>
    <message>
        <source>%2 新しい内容は「%1」に残っています。</source>
        <translation>%2 The new contents are kept in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>テキストファイル「%1」を読み込めません: 大きすぎます。読み込めるのは合わせて %2 MB (%3 バイト) までです。</source>
        <translation>Cannot read the text file &quot;%1&quot;: too large. Up to %2 MB (%3 bytes) in all can be read.</translation>
    </message>
    <message>
        <source>テキストファイル「%1」はテキストではないようです (NUL バイトがあります)。</source>
        <translation>The text file &quot;%1&quot; seems not to be text (it has NUL bytes).</translation>
    </message>
    <message>
        <source>テキストファイル「%1」はテキストではないようです (%2 文字のうち %3 文字が、読めないバイトか制御文字です)。</source>
        <translation>The text file &quot;%1&quot; seems not to be text (%3 of its %2 characters are unreadable bytes or control characters).</translation>
    </message>
    <message>
        <source>テキストファイル「%1」は UTF-16 です。UTF-8 かコードページ 932 で保存してください。</source>
        <translation>The text file &quot;%1&quot; is UTF-16. Save it in UTF-8 or code page 932.</translation>
    </message>
    <message>
        <source>テキストにフレーズが一つもありません。</source>
        <translation>The texts have no phrase.</translation>
    </message>
    <message>
        <source>コードページ 932 で書いたフレーズファイルが UTF-8 として読まれてしまいます。--utf8 を付けて UTF-8 で書いてください。</source>
        <translation>A phrase file written in code page 932 would be read as UTF-8. Write it in UTF-8 with --utf8.</translation>
    </message>
    <message>
        <source>この utahako-cli は MeCab なしで作られたため、build は使えません。</source>
        <translation>This utahako-cli was built without MeCab, so build cannot be used.</translation>
    </message>
    <message>
        <source>MeCab の辞書を読み込めません: %1</source>
        <translation>Cannot read the MeCab dictionary: %1</translation>
    </message>
    <message>
        <source>%1
辞書は、インストーラーで「MeCab の辞書」を選んでインストールすると入ります。</source>
        <translation>%1
The dictionary comes with the installer: choose &quot;MeCab dictionary&quot; there.</translation>
    </message>
    <message>
        <source>%1
辞書は Debian の mecab-ipadic-utf8 パッケージにあります (sudo apt install mecab-ipadic-utf8 で入ります)。</source>
        <translation>%1
The dictionary is in Debian&apos;s mecab-ipadic-utf8 package (sudo apt install mecab-ipadic-utf8).</translation>
    </message>
    <message>
        <source>MeCab の辞書が UTF-8 ではありません (%1)。mecab-ipadic-utf8 を使ってください。</source>
        <translation>The MeCab dictionary is not UTF-8 (%1). Use mecab-ipadic-utf8.</translation>
    </message>
    <message>
        <source>MeCab を準備できません。</source>
        <translation>MeCab cannot be prepared.</translation>
    </message>
    <message>
        <source>フレーズファイル「%1」は UTF-16 です。UTF-8 かコードページ 932 で保存してください。</source>
        <translation>The phrase file &quot;%1&quot; is UTF-16. Save it in UTF-8 or code page 932.</translation>
    </message>
    <message>
        <source>書き込み先「%1」は、読み込むテキストファイル「%2」と同じファイルです。-o で別のファイルを指定してください。</source>
        <translation>The output &quot;%1&quot; is the same file as the text file &quot;%2&quot; to be read. Name another file with -o.</translation>
    </message>
    <message>
        <source>ディスクの空きが足りません。</source>
        <translation>There is not enough space on the disk.</translation>
    </message>
    <message>
        <source>読み取り専用のドライブ (ファイルシステム) です。</source>
        <translation>The drive (file system) is read-only.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <source>メモリーが足りません。</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>書き込みの権限がないか、ほかのプログラムが使用中です。</source>
        <translation>There is no permission to write it, or another program is using it.</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えます (ulimit -f などで制限されています)。</source>
        <translation>It would pass the limit on a file&apos;s size (set by ulimit -f or the like).</translation>
    </message>
    <message>
        <source>フォルダー「%1」がありません。</source>
        <translation>There is no folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>フォルダー「%1」にファイルを作る権限がありません。</source>
        <translation>There is no permission to make a file in the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>シンボリックリンクの行き先「%1」がありません。リンクの先には書き込みません。</source>
        <translation>The symbolic link&apos;s target &quot;%1&quot; does not exist. Nothing is written through the link.</translation>
    </message>
    <message>
        <source>「%1」は Windows のデバイス名 (NUL、CON、COM1 など) で、ファイルの名前には使えません。</source>
        <translation>&quot;%1&quot; is a Windows device name (NUL, CON, COM1 and the like) and cannot name a file.</translation>
    </message>
    <message>
        <source>書き込み禁止のファイルです (読み取り専用)。置き換えるには、先に書き込みを許可してください。</source>
        <translation>The file is write-protected (read-only). To replace it, allow writing to it first.</translation>
    </message>
    <message>
        <source>%2 もとの内容はそのままです。新しい内容は「%1」にあります。</source>
        <translation>%2 The old contents are as they were. The new contents are in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 書きかけの一時ファイルは消しました。</source>
        <translation>%1 The unfinished temporary file was removed.</translation>
    </message>
    <message>
        <source>メモリーが足りず、MeCab の辞書を読み込めません (ulimit -v などで制限されていませんか)。</source>
        <translation>There is not enough memory to read the MeCab dictionary (is it limited by ulimit -v or the like?).</translation>
    </message>
    <message>
        <source>使い方:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>[オプション]</source>
        <translation>[OPTION]...</translation>
    </message>
    <message>
        <source>フレーズファイルから詩を作ります</source>
        <translation>writes poems from a phrase file</translation>
    </message>
    <message>
        <source>check [FILE]</source>
        <translation>check [FILE]</translation>
    </message>
    <message>
        <source>フレーズファイルを調べます (既定: 今のフォルダーの phrase_m)</source>
        <translation>checks a phrase file (default: phrase_m in the current folder)</translation>
    </message>
    <message>
        <source>build ...</source>
        <translation>build ...</translation>
    </message>
    <message>
        <source>文章からフレーズファイルを作ります</source>
        <translation>builds a phrase file from prose</translation>
    </message>
    <message>
        <source>  (この utahako-cli は MeCab なしで作られたため、%1 は使えません)</source>
        <translation>  (this utahako-cli was built without MeCab, so %1 cannot be used)</translation>
    </message>
    <message>
        <source>
オプション:
  -f, --phrases FILE   フレーズファイル (既定: 下の三つのうち最初にあるもの)
</source>
        <translation>
Options:
  -f, --phrases FILE   the phrase file (default: the first of the three below that exists)
</translation>
    </message>
    <message>
        <source>  -b, --breadth N      選ぶ幅、%1 から %2 まで (既定: %3)
</source>
        <translation>  -b, --breadth N      breadth of choice, %1 to %2 (default: %3)
</translation>
    </message>
    <message>
        <source>  -r, --rows TEXT      行数 (既定: %1)
</source>
        <translation>  -r, --rows TEXT      number of lines (default: %1)
</translation>
    </message>
    <message>
        <source>      --min TEXT       1 行のフレーズ数の最小 (既定: %1)
</source>
        <translation>      --min TEXT       fewest phrases in a line (default: %1)
</translation>
    </message>
    <message>
        <source>      --max TEXT       1 行のフレーズ数の最大 (既定: %1)
</source>
        <translation>      --max TEXT       most phrases in a line (default: %1)
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>      --form FORM      各行の音の数をそろえます: %1
                       か、7-7 のように - でつないだ数
</source>
        <translation>      --form FORM      gives each line its number of morae: %1,
                       or numbers joined by -, such as 7-7
</translation>
    </message>
    <message>
        <source>                       (この utahako-cli は MeCab なしで作られたため、使えません)
</source>
        <translation>                       (not available: this utahako-cli was built without MeCab)
</translation>
    </message>
    <message>
        <source>      --start TEXT     最初の行を TEXT で始めます
</source>
        <translation>      --start TEXT     begins the first line with TEXT
</translation>
    </message>
    <message>
        <source>  -s, --seed N         乱数の種。同じ種なら毎回同じ詩になります
  -n, --count K        K 編続けて作ります。2 行以上の詩は空行で区切ります (既定: 1)
      --crlf           行末を CR+LF のまま出力します (既定: Linux では LF。Windows の
                       ファイルやパイプへはいつも CR+LF)
      --encoding CODE  ファイルやパイプに書く文字コード、utf-8 か cp932 (既定: Linux では
                       utf-8。Windows では起動したコンソールのコードページが 932 なら
                       cp932、65001 のときとコンソールがないときは utf-8)
      --format FORMAT  出力の形式、text か html (既定: text)。html は詩を縦書きにした
                       1 枚のページです。-n の詩も同じページに並べ、下に値と種を記します
  -h, --help           この説明を表示します
  -V, --version        バージョンを表示します

-f がないときのフレーズファイルは、次の順に探して最初にあるものです。二つ目か三つ目を
使うときは、どれを使うかを標準エラー出力に書きます。
  1. 今のフォルダーの phrase_m
  2. 自分のフレーズフォルダーの phrase_m: %1
  3. インストールされた phrase_m: %2

行数、最小、最大は、ウィンドウの入力欄と同じように数として読みます (全角数字も使えます)。
最小か最大が数でないときは、ウィンドウと同じく各行の上限が 0 になります。
幅、種、回数も全角数字で書けます。
Linux では、--crlf がなければ行末は LF で、--encoding は端末への出力にも効きます。
Windows では、ファイルやパイプへの行末はいつも CR+LF で、文字コードは type や more で
読めるように、起動したコンソールに合わせます。コンソールには --encoding にかかわらず、
文字をそのまま表示します。
</source>
        <translation>  -s, --seed N         the random seed: the same seed gives the same poem every time
  -n, --count K        writes K poems; poems of two lines or more are parted by an empty
                       line (default: 1)
      --crlf           keeps CR+LF line ends (default: LF on Linux; files and pipes on
                       Windows always get CR+LF)
      --encoding CODE  the encoding written to files and pipes, utf-8 or cp932 (default:
                       utf-8 on Linux; on Windows cp932 when the console it was started
                       from has code page 932, utf-8 for 65001 and without a console)
      --format FORMAT  the output&apos;s format, text or html (default: text). html is one
                       page with the poems written vertically, those of -n on the same
                       page, with the values and the seed below
  -h, --help           shows this help
  -V, --version        shows the version

Without -f the phrase file is the first of these that exists, looked for in this order;
when it is the second or the third, standard error says which.
  1. phrase_m in the current folder
  2. phrase_m in your own phrase folder: %1
  3. the installed phrase_m: %2

Lines, fewest and most are read as numbers as the window&apos;s boxes read them (full-width
digits too). When fewest or most is not a number, each line&apos;s limit is 0, as in the window.
Breadth, seed and count may be written in full-width digits too.
On Linux, line ends are LF unless --crlf is given, and --encoding applies to a terminal too.
On Windows, files and pipes always get CR+LF, in the encoding of the console the program
was started from, so that type and more can read them. A console shows the characters as
they are, whatever --encoding says.
</translation>
    </message>
    <message>
        <source>--form の音は MeCab の読みで数えます。かな 1 字が 1 音、小さい ゃゅょぁぃぅぇぉゎ は
前のかなと合わせて 1 音、っ ん ー も 1 音で、句読点や記号は数えません。MeCab が
読めない語を含む行は使いません。行は合うまで引き直し、%1 回引いても合わなければ
終了コード 1 で終わります。行数は --form の数の個数なので、--rows とは一緒に使えません。
--start は、TEXT そのものの開始フレーズがなければ TEXT を含むものから等しく選びます。
どれもないときは、近いものを示して終了コード 1 で終わります。
</source>
        <translation>--form counts morae by MeCab&apos;s readings: one kana is one mora, a small ya, yu, yo or small
vowel counts with the kana before it, the small tsu, n and the long mark count one each,
and punctuation and symbols count none. Lines with a word MeCab cannot read are not used.
A line is drawn again until it fits; when %1 draws do not fit, the program ends with exit
status 1. The number of lines is the number of counts in --form, so --rows cannot go with it.
--start chooses evenly among the start phrases that hold TEXT when none is TEXT itself;
when there is none, it shows the nearest and ends with exit status 1.
</translation>
    </message>
    <message>
        <source>check の行番号は 1 から数えます。最後の「判定」は次の 3 つのどれかです:
  使えます        問題は見つかりません (終了コード 0)
  使えますが、書いた人の思ったとおりには読まれていないようです
                  詩は作れますが、LF だけの改行、文字のままの &lt;TAB&gt;、行末の空白、
                  読めないバイトのどれかがあります。理由は判定の下に並びます (終了コード 3)
  使えません      開始フレーズがなく、詩を作れません (終了コード 1)

終了コード: 0 成功、1 フレーズファイルか値が使えない、2 使い方の誤り、
  3 check でフレーズファイルは使えるが、思ったとおりには読まれていないようす
</source>
        <translation>check counts lines from 1. Its last line, the verdict, is one of three:
  Usable          no problem found (exit status 0)
  Usable, but probably not read as its writer meant
                  poems can be made, but there are LF-only line ends, &lt;TAB&gt; written as
                  text, spaces at line ends or bytes that cannot be read; the reasons
                  follow the verdict (exit status 3)
  Unusable        there is no start phrase, so no poem can be made (exit status 1)

Exit status: 0 success, 1 the phrase file or a value cannot be used, 2 a usage error,
  3 check found the phrase file usable but probably not read as meant
</translation>
    </message>
    <message>
        <source>(ホームフォルダーがわからないため、ありません)</source>
        <translation>(none: the home folder is not known)</translation>
    </message>
    <message>
        <source>(この utahako-cli はインストールされていないため、ありません)</source>
        <translation>(none: this utahako-cli is not installed)</translation>
    </message>
    <message>
        <source>使い方: utahako-cli build TEXT... [-o FILE] [--utf8]
</source>
        <translation>Usage: utahako-cli build TEXT... [-o FILE] [--utf8]
</translation>
    </message>
    <message>
        <source>この utahako-cli は MeCab なしで作られたため、build は使えません。%1
</source>
        <translation>This utahako-cli was built without MeCab, so build cannot be used. %1
</translation>
    </message>
    <message>
        <source>日本語のテキストファイル (UTF-8 またはコードページ 932) からフレーズファイルを作ります。
  -o, --output FILE  書き込むファイル (既定: 今のフォルダーの phrase_m)
      --utf8         コードページ 932 ではなく UTF-8 で書きます
  -h, --help         この説明を表示します

文は 。！？、引用の終わりの 」 と空行で区切ります。幅をそろえて折り返した行や
マニュアルページ (roff) の行は続けて一つの文として読みます。マークアップや変数、
URL、パス、コマンドのオプションを含む文と、ほとんどラテン文字の文は外して数を
知らせます。文は MeCab で文節ごとのフレーズに分けます。続きのフレーズは、
そのフレーズのあとに続いたものを多いものから (続いた回数だけ、%1 回まで) 並べ、
そのあとに、同じ助詞や助動詞で終わるフレーズに続いたものを %2 個まで並べます。
EOS はそのあとで文が終わったフレーズにだけ入れます。行数は %3 行までで、
収まらないときはまれなフレーズから外します。フレーズの中の空白、タブ、全角空白、
かっこは取り除き、コードページ 932 にない文字は落として数を知らせます。
読む文章は合わせて %4 MB までで、テキストでないものと、書き込み先と同じファイルは断ります。
</source>
        <translation>Builds a phrase file from Japanese text files (UTF-8 or code page 932).
  -o, --output FILE  the file to write (default: phrase_m in the current folder)
      --utf8         writes UTF-8 rather than code page 932
  -h, --help         shows this help

Sentences end at the Japanese full stop, exclamation and question marks, at the end of a
quotation and at empty lines. Lines wrapped to one width and the lines of manual pages
(roff) are read on as one sentence. Sentences with markup, variables, addresses, paths or
command options, and sentences mostly in Latin letters, are left out and counted. MeCab
cuts the sentences into phrases, one a bunsetsu. A phrase&apos;s next phrases are those that
followed it, the most frequent first (as often as they followed, up to %1 times), then up
to %2 that followed phrases ending in the same particle or auxiliary verb. EOS goes only
into phrases after which a sentence ended. The file holds up to %3 lines; when they do not
fit, the rarest phrases are left out. Spaces, tabs, full-width spaces and brackets are
taken out of the phrases, and characters that code page 932 lacks are dropped and counted.
The texts read may be %4 MB in all; what is not text, and the file to be written, are
refused.
</translation>
    </message>
    <message>
        <source>%1 には値が要ります。</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>%1 は値を取りません。</source>
        <translation>%1 takes no value.</translation>
    </message>
    <message>
        <source>余分な引数です: %1</source>
        <translation>an argument too many: %1</translation>
    </message>
    <message>
        <source>知らないオプションです: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>詳しくは utahako-cli --help を見てください。
</source>
        <translation>See utahako-cli --help for more.
</translation>
    </message>
    <message>
        <source>出力に失敗しました: %1</source>
        <translation>the output failed: %1</translation>
    </message>
    <message>
        <source>check に渡せるファイルは 1 つです: %1</source>
        <translation>check takes one file: %1</translation>
    </message>
    <message>
        <source>フレーズファイルに開始フレーズがありません。</source>
        <translation>The phrase file has no start phrase.</translation>
    </message>
    <message>
        <source>幅「%1」は %2 から %3 までの整数にしてください。</source>
        <translation>The breadth &quot;%1&quot; must be a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>種「%1」は 0 以上の整数にしてください。</source>
        <translation>The seed &quot;%1&quot; must be a whole number of 0 or more.</translation>
    </message>
    <message>
        <source>回数「%1」は 1 以上の整数にしてください。</source>
        <translation>The count &quot;%1&quot; must be a whole number of 1 or more.</translation>
    </message>
    <message>
        <source>文字コード「%1」は utf-8 か cp932 にしてください。</source>
        <translation>The encoding &quot;%1&quot; must be utf-8 or cp932.</translation>
    </message>
    <message>
        <source>形式「%1」は text か html にしてください。</source>
        <translation>The format &quot;%1&quot; must be text or html.</translation>
    </message>
    <message>
        <source>形「%1」は %2 か、5-7-5 のように 1 行の音の数 (1 から %3 まで) を - でつないだものにしてください。</source>
        <translation>The form &quot;%1&quot; must be %2, or each line&apos;s number of morae (1 to %3) joined by -, such as 5-7-5.</translation>
    </message>
    <message>
        <source>--start には最初の行を始める言葉を指定してください。</source>
        <translation>--start needs the words to begin the first line with.</translation>
    </message>
    <message>
        <source>--form と --rows は一緒に使えません。行数は --form の数の個数です。</source>
        <translation>--form and --rows cannot be used together: the number of lines is the number of counts in --form.</translation>
    </message>
    <message>
        <source>この utahako-cli は MeCab なしで作られたため、--form は使えません。音の数は MeCab の読みで数えます。</source>
        <translation>This utahako-cli was built without MeCab, so --form cannot be used: morae are counted by MeCab&apos;s readings.</translation>
    </message>
    <message>
        <source>テキストファイルを一つ以上指定してください。</source>
        <translation>Name one text file or more.</translation>
    </message>
    <message>
        <source>書き込むファイルの名前が空です。</source>
        <translation>The name of the file to write is empty.</translation>
    </message>
    <message>
        <source>書き込み先: %1 (%2)</source>
        <translation>Written to: %1 (%2)</translation>
    </message>
    <message>
        <source>今のフォルダーに phrase_m がないため、自分のフレーズフォルダーの「%1」を使います。</source>
        <translation>There is no phrase_m in the current folder, so &quot;%1&quot; in your own phrase folder is used.</translation>
    </message>
    <message>
        <source>今のフォルダーに phrase_m がないため、インストールされたフレーズファイル「%1」を使います。</source>
        <translation>There is no phrase_m in the current folder, so the installed phrase file &quot;%1&quot; is used.</translation>
    </message>
    <message>
        <source>build を使うには、libmecab-dev と mecab-ipadic-utf8 を入れてから scripts/run で作り直してください。</source>
        <translation>To use build, install libmecab-dev and mecab-ipadic-utf8 and build again with scripts/run.</translation>
    </message>
    <message>
        <source>build を使うには、ソースの隣の ../shared/mecab-windows に Windows 用の MeCab を置いてから Windows 版を作り直してください。</source>
        <translation>To use build, put MeCab for Windows into ../shared/mecab-windows beside the sources and build the Windows version again.</translation>
    </message>
    <message>
        <source>マークアップや変数、プログラム</source>
        <translation>markup, variables or programs</translation>
    </message>
    <message>
        <source>URL やパス</source>
        <translation>addresses or paths</translation>
    </message>
    <message>
        <source>コマンドのオプション</source>
        <translation>command options</translation>
    </message>
    <message>
        <source>ほとんどラテン文字か記号</source>
        <translation>mostly Latin letters or symbols</translation>
    </message>
    <message>
        <source>文章でない %1 文を外しました:</source>
        <translation>Left out %1 sentences that are not prose:</translation>
    </message>
    <message>
        <source>文 %1 を読み、%2 文からフレーズ %3（%4 種類）、行 %5、落とした文字 %6</source>
        <translation>Read %1 sentences; from %2 of them %3 phrases (%4 different), %5 lines, %6 characters dropped</translation>
    </message>
    <message>
        <source>長い文 (%1 バイトを超える) %2 文は、区切って読みました。</source>
        <translation>%2 long sentences (over %1 bytes) were read in parts.</translation>
    </message>
    <message>
        <source>注の印や顔文字を %1 文から除きました。</source>
        <translation>Note marks and emoticons were taken out of %1 sentences.</translation>
    </message>
    <message>
        <source>行数の上限 %1 行に収まらない %2 種類のフレーズを外しました。</source>
        <translation>Left out %2 phrases that did not fit in the limit of %1 lines.</translation>
    </message>
    <message>
        <source>読めなかった文字 %1 個を落としました:</source>
        <translation>Dropped %1 characters that could not be read:</translation>
    </message>
    <message>
        <source>コードページ 932 にない文字 %1 個を落としました:</source>
        <translation>Dropped %1 characters that code page 932 lacks:</translation>
    </message>
    <message>
        <source>どの幅でも行が終わるよう、%1 行に EOS を加えました。</source>
        <translation>Added EOS to %1 lines, so that lines end at every breadth.</translation>
    </message>
    <message>
        <source>解析中… %1%</source>
        <translation>Analysing... %1%</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation> &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source> ほか %1 行</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>%1〜%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>ファイル: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>文字コード: %1</source>
        <translation>Encoding: %1</translation>
    </message>
    <message>
        <source>行数: %1</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>キー数: %1</source>
        <translation>Keys: %1</translation>
    </message>
    <message>
        <source>開始行: %1 行目</source>
        <translation>Start line: line %1</translation>
    </message>
    <message>
        <source>開始行: キーが EOS の行がないため、1 行目を開始行にします</source>
        <translation>Start line: no line has the key EOS, so line 1 is the start line</translation>
    </message>
    <message>
        <source>開始フレーズ: なし</source>
        <translation>Start phrases: none</translation>
    </message>
    <message>
        <source> ほか %1 個</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>開始フレーズ: %1 個 %2</source>
        <translation>Start phrases: %1:%2</translation>
    </message>
    <message>
        <source>重複したキー: なし</source>
        <translation>Repeated keys: none</translation>
    </message>
    <message>
        <source>重複したキー: %1 個 (後の行は使われません)</source>
        <translation>Repeated keys: %1 (the later lines are not used)</translation>
    </message>
    <message>
        <source>  %1 %2 行目を使い、使われない行は %3</source>
        <translation> %1 uses line %2; not used: %3</translation>
    </message>
    <message>
        <source>自分の行がないフレーズ: なし</source>
        <translation>Phrases without a line of their own: none</translation>
    </message>
    <message>
        <source>自分の行がないフレーズ: %1 個 (続きは 1 行目から選ばれます)</source>
        <translation>Phrases without a line of their own: %1 (their next phrases come from line 1)</translation>
    </message>
    <message>
        <source>  %1 %2 行目など</source>
        <translation> %1 at line %2 and others</translation>
    </message>
    <message>
        <source>行末が空白の行: なし</source>
        <translation>Lines ending in a space: none</translation>
    </message>
    <message>
        <source>行末が空白の行 (最後が空のフレーズになります): %1</source>
        <translation>Lines ending in a space (their last phrase is empty): %1</translation>
    </message>
    <message>
        <source>空のフレーズがある行 (行頭の空白か、続いた空白): %1</source>
        <translation>Lines with an empty phrase (a space at the start, or two in a row): %1</translation>
    </message>
    <message>
        <source>改行: LF だけの改行です。ファイル全体が 1 行として読まれます (改行は CR+LF か CR にしてください)</source>
        <translation>Line ends: LF only. The whole file is read as one line (use CR+LF or CR line ends)</translation>
    </message>
    <message>
        <source>CR のない LF を含む行 (LF は行の一部になります): %1</source>
        <translation>Lines with an LF without CR (the LF is part of the line): %1</translation>
    </message>
    <message>
        <source>改行: 問題なし</source>
        <translation>Line ends: fine</translation>
    </message>
    <message>
        <source>「&lt;TAB&gt;」と書かれた行 (タブのつもりなら、本物のタブ文字にしてください): %1</source>
        <translation>Lines with &quot;&lt;TAB&gt;&quot; written out (if a tab is meant, use a real tab character): %1</translation>
    </message>
    <message>
        <source>読めないバイト (� として読みます): %1 個、%2</source>
        <translation>Bytes that cannot be read (read as �): %1, %2</translation>
    </message>
    <message>
        <source>NUL バイト (\x00 と書きます): %1 個、%2</source>
        <translation>NUL bytes (written \x00): %1, %2</translation>
    </message>
    <message>
        <source>制御文字を含む行 (\x1b のように書きます): %1</source>
        <translation>Lines with control characters (written like \x1b): %1</translation>
    </message>
    <message>
        <source>終わらない行: なし</source>
        <translation>Endless lines: none</translation>
    </message>
    <message>
        <source>終わらない行: 幅 %1 では、EOS に届かないまま巡り続ける行ができます (%2 フレーズで打ち切ります)</source>
        <translation>Endless lines: at breadth %1 a line can go round without reaching EOS (cut off at %2 phrases)</translation>
    </message>
    <message>
        <source>  例: %1</source>
        <translation>  for example:%1</translation>
    </message>
    <message>
        <source>判定: 使えます</source>
        <translation>Verdict: usable</translation>
    </message>
    <message>
        <source>判定: 使えますが、書いた人の思ったとおりには読まれていないようです</source>
        <translation>Verdict: usable, but probably not read as its writer meant</translation>
    </message>
    <message>
        <source>判定: 使えません (開始フレーズがありません)</source>
        <translation>Verdict: unusable (there is no start phrase)</translation>
    </message>
    <message>
        <source>  - 改行が LF だけなので、ファイル全体が 1 行として読まれます</source>
        <translation>  - the line ends are LF only, so the whole file is read as one line</translation>
    </message>
    <message>
        <source>  - CR のない LF が行の区切りにならず、フレーズの一部になっています</source>
        <translation>  - an LF without CR does not end a line and is part of a phrase</translation>
    </message>
    <message>
        <source>  - 「&lt;TAB&gt;」が文字のまま入っていて、フレーズを区切りません</source>
        <translation>  - &quot;&lt;TAB&gt;&quot; is written out as text and does not part phrases</translation>
    </message>
    <message>
        <source>  - %1 として読めないバイトがあり、� になっています (ファイルが壊れているか、別の文字コードです)</source>
        <translation>  - some bytes cannot be read as %1 and became � (the file is broken, or in another encoding)</translation>
    </message>
    <message>
        <source>  - NUL バイトがあり、詩にそのまま入ります (テキストのファイルではないようです)</source>
        <translation>  - there are NUL bytes, which go into the poems as they are (this seems not to be a text file)</translation>
    </message>
    <message>
        <source>  - 制御文字があり、詩にそのまま入ります</source>
        <translation>  - there are control characters, which go into the poems as they are</translation>
    </message>
    <message>
        <source>  - 行末の空白のために、行の最後が空のフレーズになっています</source>
        <translation>  - spaces at line ends make the last phrase of those lines empty</translation>
    </message>
    <message>
        <source> → </source>
        <translation> →</translation>
    </message>
</context>
<context>
    <name>utahako::app</name>
    <message>
        <source>ウタハコ</source>
        <translation>Utahako</translation>
    </message>
</context>
<context>
    <name>utahako::ui::frmAbout</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>アプリケーション タイトル</source>
        <translation>Application Title</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>ウタハコは、フレーズのつながりを記したフレーズファイルをたどり、偶然の選択を重ねて自由詩を紡ぐプログラムです。語彙の幅、一行のフレーズ数と行数を決めて、詩を生成してください。</source>
        <translation>Utahako writes free verse by chance, following a phrase file of phrases and what follows them. Choose the breadth, the phrases a line and the lines, and write a poem.</translation>
    </message>
    <message>
        <source>このプログラムはフリーソフトウェアです。</source>
        <translation>This program is free software.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ情報(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>現時点ではｼｽﾃﾑ情報を使用できません</source>
        <translation>System Info is not available at this time</translation>
    </message>
</context>
<context>
    <name>utahako::ui::frmMain</name>
    <message>
        <source>テキストファイル (*.txt)|*.txt</source>
        <translation>Text files (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。%2</source>
        <translation>Could not save to &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Shift_JIS で書けない文字があるので、「%1」は UTF-8 で保存しました。</source>
        <translation>Some characters cannot be written in Shift_JIS, so &quot;%1&quot; was saved in UTF-8.</translation>
    </message>
    <message>
        <source>メールを送るプログラムが見つかりません。既定のメール プログラムを設定してから、もう一度試してください。</source>
        <translation>No program to send mail was found. Set up a default mail program and try again.</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>%1 Ver. %2</source>
        <translation>%1 Ver. %2</translation>
    </message>
    <message>
        <source>ウィンドウの位置を保存できませんでした。次に起動したときは、前に保存した位置で開きます。</source>
        <translation>The window&apos;s position could not be saved. Next time the window opens where it was saved before.</translation>
    </message>
    <message>
        <source>メモリが足りなくなったので、詩を生成できませんでした。行数を減らすか、ほかのプログラムを閉じてからもう一度試してください。</source>
        <translation>There was not enough memory to write the poem. Ask for fewer lines, or close other programs, and try again.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>送信(&amp;D)...</source>
        <translation>Sen&amp;d...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>書式(&amp;O)</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>フォント...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>詩(&amp;P)</source>
        <translation>&amp;Poem</translation>
    </message>
    <message>
        <source>始まりの言葉(&amp;S)...</source>
        <translation>&amp;Starting Words...</translation>
    </message>
    <message>
        <source>縦書きで見る(&amp;V)</source>
        <translation>&amp;Vertical View</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ウタハコへようこそ。<byte value="xd"/>
</source>
        <translation>Welcome to Utahako.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>語彙の選択幅</source>
        <translation>Breadth of choice</translation>
    </message>
    <message>
        <source>最小フレーズ数</source>
        <translation>Min phrases</translation>
    </message>
    <message>
        <source>最大フレーズ数</source>
        <translation>Max phrases</translation>
    </message>
    <message>
        <source>生成する行数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>詩を生成する</source>
        <translation>Write a poem</translation>
    </message>
    <message>
        <source>詩</source>
        <translation>Poem</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。</source>
        <translation>Unable to display Help Contents.  There is no Help associated with this project.</translation>
    </message>
    <message>
        <source>自由詩(&amp;F)</source>
        <translation>&amp;Free Verse</translation>
    </message>
    <message>
        <source>俳句 (5-7-5)(&amp;H)</source>
        <translation>&amp;Haiku (5-7-5)</translation>
    </message>
    <message>
        <source>短歌 (5-7-5-7-7)(&amp;T)</source>
        <translation>&amp;Tanka (5-7-5-7-7)</translation>
    </message>
    <message>
        <source>その他(&amp;O)...</source>
        <translation>&amp;Other...</translation>
    </message>
    <message>
        <source>形式(&amp;F)</source>
        <translation>&amp;Form</translation>
    </message>
    <message>
        <source>このウタハコは MeCab なしで作られたため、形式は使えません。音の数は MeCab の読みで数えます。</source>
        <translation>This Utahako was built without MeCab, so forms cannot be used: morae are counted by MeCab&apos;s readings.</translation>
    </message>
    <message>
        <source>形式を使うには MeCab の辞書が要ります。</source>
        <translation>Forms need the MeCab dictionary.</translation>
    </message>
    <message>
        <source>その他の形式</source>
        <translation>Other Form</translation>
    </message>
    <message>
        <source>1 行の音の数を - でつないで入力してください (例: 7-7)。</source>
        <translation>Enter each line&apos;s number of morae, joined by - (for example 7-7).</translation>
    </message>
    <message>
        <source>形式「%1」は、5-7-5 のように 1 行の音の数 (1 から %2 まで) を - でつないで入力してください。</source>
        <translation>For the form &quot;%1&quot;, enter each line&apos;s number of morae (1 to %2) joined by -, such as 5-7-5.</translation>
    </message>
    <message>
        <source>形式 %1 の %2 行を生成します。</source>
        <translation>Writes the %2 lines of the form %1.</translation>
    </message>
    <message>
        <source>始まりの言葉</source>
        <translation>Starting Words</translation>
    </message>
    <message>
        <source>最初の行を始める言葉を入力してください (空にすると取り消します)。</source>
        <translation>Enter the words to begin the first line with (leave it empty to cancel them).</translation>
    </message>
</context>
<context>
    <name>utahako::ui::frmVertical</name>
    <message>
        <source>このウタハコでは印刷できません。画像として保存してから、その画像を印刷してください。</source>
        <translation>This Utahako cannot print. Save the poem as a picture, then print the picture.</translation>
    </message>
    <message>
        <source>印刷を始められませんでした。</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>縦書き - %1</source>
        <translation>Vertical - %1</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>画像として保存(&amp;S)...</source>
        <translation>&amp;Save as Picture...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>画像として保存</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)|*.png</source>
        <translation>PNG pictures (*.png)|*.png</translation>
    </message>
    <message>
        <source>詩.png</source>
        <translation>poem.png</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。%2</source>
        <translation>Could not save to &quot;%1&quot;. %2</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sr">
<context>
    <name>Cli</name>
    <message>
        <source>Register address, 0 to 255; fkase.ini is then not read.</source>
        <translation>Register address, 0 to 255; fkase.ini is then not read.</translation>
    </message>
    <message>
        <source>Run COMMAND on every register of MANIFEST at once (&apos;fleet --help&apos;).</source>
        <translation>Run COMMAND on every register of MANIFEST at once (&apos;fleet --help&apos;).</translation>
    </message>
    <message>
        <source>--address must be a number from 0 to 255, not &apos;%1&apos;</source>
        <translation>--address must be a number from 0 to 255, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Keep the history of reads and writes in FILE (an SQLite file) or postgresql://HOST/DATABASE (default ~/.local/share/vantro-setup/history.sqlite).</source>
        <translation>Keep the history of reads and writes in FILE (an SQLite file) or postgresql://HOST/DATABASE (default ~/.local/share/vantro-setup/history.sqlite).</translation>
    </message>
    <message>
        <source>Keep no history of this run.</source>
        <translation>Keep no history of this run.</translation>
    </message>
    <message>
        <source>Read the rows to be written first and keep their turnover in the history (the default with --baseline).</source>
        <translation>Read the rows to be written first and keep their turnover in the history (the default with --baseline).</translation>
    </message>
    <message>
        <source>Write without reading the turnover the write clears.</source>
        <translation>Write without reading the turnover the write clears.</translation>
    </message>
    <message>
        <source>--save-turnover and --no-save-turnover exclude each other</source>
        <translation>--save-turnover and --no-save-turnover exclude each other</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no network port: write %2</source>
        <translation>&apos;%1&apos; is no network port: write %2</translation>
    </message>
    <message>
        <source>Find the registers on the ports (&apos;probe --help&apos;).</source>
        <translation>Find the registers on the ports (&apos;probe --help&apos;).</translation>
    </message>
</context>
<context>
    <name>IncompleteTable</name>
    <message>
        <source>ниједан ред</source>
        <translation>no row</translation>
    </message>
    <message>
        <source>редови %1</source>
        <translation>rows %1</translation>
    </message>
    <message>
        <source>Табела није до краја прочитана из касе (прочитани су %1 од %2). Уписати је ипак у фајл?</source>
        <translation>The table was not read from the register to its end (read: %1 of %2). Save it to the file anyway?</translation>
    </message>
    <message>
        <source>Табела није до краја прочитана из касе (прочитани су %1 од %2). Унети је ипак целу у касу?</source>
        <translation>The table was not read from the register to its end (read: %1 of %2). Send it whole to the register anyway?</translation>
    </message>
    <message>
        <source>Редови који нису прочитани уписују се празни.</source>
        <translation>The rows not read are saved empty.</translation>
    </message>
    <message>
        <source>Редови који нису прочитани шаљу се празни и бришу оно што каса за њих има.</source>
        <translation>The rows not read are sent empty and erase what the register holds for them.</translation>
    </message>
    <message>
        <source>Недостају редови %1.</source>
        <translation>Rows %1 are missing.</translation>
    </message>
    <message>
        <source>Два пута су редови %1.</source>
        <translation>Rows %1 are given twice.</translation>
    </message>
    <message>
        <source>Ван табеле су бројеви %1.</source>
        <translation>Numbers %1 are outside the table.</translation>
    </message>
    <message>
        <source>Фајл не садржи целу табелу. %1 Унети је ипак целу у касу?</source>
        <translation>The file does not hold the whole table. %1 Send it whole to the register anyway?</translation>
    </message>
    <message>
        <source>Редови којих нема у фајлу шаљу се празни и бришу оно што каса за њих има.</source>
        <translation>Rows the file lacks are sent empty and erase what the register holds for them.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Није познато шта каса садржи. Прво прочитајте касу или урадите масован унос.</source>
        <translation>What the register holds is not known. Read the register first, or do a mass upload.</translation>
    </message>
    <message>
        <source>Нема измена за унос у касу.</source>
        <translation>There are no changes to send to the register.</translation>
    </message>
    <message>
        <source>Провера: уписани редови су у каси какви су послати.</source>
        <translation>Check: the written rows are in the register as they were sent.</translation>
    </message>
    <message>
        <source>Провера уписаних редова...</source>
        <translation>Checking the written rows...</translation>
    </message>
    <message>
        <source>Завршено читање артикала из касе</source>
        <translation>Finished reading the articles from the register</translation>
    </message>
    <message>
        <source>Артикал успешно убачен</source>
        <translation>Article written successfully</translation>
    </message>
    <message>
        <source>Масован унос артикала.Молимо сачекајте...</source>
        <translation>Mass upload of the articles. Please wait...</translation>
    </message>
    <message>
        <source>Завршен масован унос артикала.</source>
        <translation>Mass upload of the articles finished.</translation>
    </message>
    <message>
        <source>Обрисани баркодови</source>
        <translation>Barcodes deleted</translation>
    </message>
    <message>
        <source>Унос измена артикала у касу. Молимо сачекајте...</source>
        <translation>Sending the article changes to the register. Please wait...</translation>
    </message>
    <message>
        <source>Завршен унос измена артикала.</source>
        <translation>Article changes sent.</translation>
    </message>
    <message>
        <source>Није пронађена конфигурациона датотека! Позовите администратора.</source>
        <translation>The configuration file was not found! Call the administrator.</translation>
    </message>
    <message>
        <source>Читање одељења у току.Молимо сачекајте...</source>
        <translation>Reading the departments. Please wait...</translation>
    </message>
    <message>
        <source>Завршено читање одељења.</source>
        <translation>Finished reading the departments.</translation>
    </message>
    <message>
        <source>Унос измена одељења у касу. Молимо сачекајте...</source>
        <translation>Sending the department changes to the register. Please wait...</translation>
    </message>
    <message>
        <source>Завршен унос измена одељења.</source>
        <translation>Department changes sent.</translation>
    </message>
    <message>
        <source>Завршен упис одељења</source>
        <translation>Department written</translation>
    </message>
    <message>
        <source>Масован унос одељења у току.Молимо сачекајте...</source>
        <translation>Mass upload of the departments. Please wait...</translation>
    </message>
    <message>
        <source>Завршен масован унос одељења.</source>
        <translation>Mass upload of the departments finished.</translation>
    </message>
    <message>
        <source>Подаци су успешно уписани!...</source>
        <translation>The data was written successfully!...</translation>
    </message>
    <message>
        <source>Грешка !!! </source>
        <translation>Error !!! </translation>
    </message>
    <message>
        <source>ГРЕШКА</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Пажња!!! </source>
        <translation>Attention!!! </translation>
    </message>
    <message>
        <source>Информација !!!</source>
        <translation>Information !!!</translation>
    </message>
    <message>
        <source>Нема одзива са комуникационог порта. Молимо, проверите прикључке</source>
        <translation>No answer on the communication port. Please check the connections</translation>
    </message>
    <message>
        <source>Грешка у подацима. Унос отказан!</source>
        <translation>Error in the data. Upload cancelled!</translation>
    </message>
    <message>
        <source>Читање касира у току. Молимо сачекајте...</source>
        <translation>Reading the operators. Please wait...</translation>
    </message>
    <message>
        <source>Завршено читање оператера.</source>
        <translation>Finished reading the operators.</translation>
    </message>
    <message>
        <source>Унос касира у току.Молимо сачекајте...</source>
        <translation>Writing the operators. Please wait...</translation>
    </message>
    <message>
        <source>Завршен упис оператера.</source>
        <translation>Operators written.</translation>
    </message>
    <message>
        <source>Унесите податак за претраживање!!!</source>
        <translation>Enter something to search for!!!</translation>
    </message>
    <message>
        <source>Артикал није пронађен</source>
        <translation>Article not found</translation>
    </message>
    <message>
        <source>Пронађен артикал</source>
        <translation>Article found</translation>
    </message>
    <message>
        <source>Артикли</source>
        <translation>Articles</translation>
    </message>
    <message>
        <source>Одељења</source>
        <translation>Departments</translation>
    </message>
    <message>
        <source>Касири</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>фајл није .xlsx радна свеска</source>
        <translation>the file is no .xlsx workbook</translation>
    </message>
    <message>
        <source>фајл није .ods табела</source>
        <translation>the file is no .ods spreadsheet</translation>
    </message>
    <message>
        <source>ред %1, колона „%2“: „%3“ није цео број</source>
        <translation>row %1, column “%2”: “%3” is not a whole number</translation>
    </message>
    <message>
        <source> (мешани скупови знакова: сачувајте фајл цео као UTF-8 или Windows-1251)</source>
        <translation> (character sets mixed: save the whole file as UTF-8 or as Windows-1251)</translation>
    </message>
    <message>
        <source>Читање промета редова пре уписа...</source>
        <translation>Reading the turnover of the rows before writing...</translation>
    </message>
    <message>
        <source>Са комуникационог порта стижу бајтови који нису одговор касе. Молимо, проверите брзину, уређај и прикључке</source>
        <translation>Bytes that are no answer of the register come from the communication port. Please check the speed, the device and the connections</translation>
    </message>
    <message>
        <source>део програма за .xlsx и .ods табеле недостаје (%1)</source>
        <translation>the program&apos;s part for .xlsx and .ods sheets is missing (%1)</translation>
    </message>
    <message>
        <source>радна свеска није састављена</source>
        <translation>the workbook could not be put together</translation>
    </message>
</context>
<context>
    <name>PortMessages</name>
    <message>
        <source>%1, порт %2, одбија везу (ту не слуша ниједан серијски сервер)</source>
        <translation>%1 port %2 refused the connection (no serial server listens there)</translation>
    </message>
    <message>
        <source>нема везе са %1, порт %2, ни после %3 s</source>
        <translation>no connection to %1 port %2 within %3 s</translation>
    </message>
    <message>
        <source>рачунар %1 није пронађен</source>
        <translation>host %1 not found</translation>
    </message>
    <message>
        <source>серијски сервер %1, порт %2, прекинуо је везу</source>
        <translation>the serial server at %1 port %2 closed the connection</translation>
    </message>
    <message>
        <source>веза са %1, порт %2, је прекинута</source>
        <translation>the connection to %1 port %2 was closed</translation>
    </message>
    <message>
        <source>порт заузима процес %1 (%2)</source>
        <translation>the port is in use by process %1 (%2)</translation>
    </message>
    <message>
        <source>порт заузима процес %1</source>
        <translation>the port is in use by process %1</translation>
    </message>
    <message>
        <source>порт заузима други програм</source>
        <translation>the port is in use by another program</translation>
    </message>
    <message>
        <source>порт је већ у употреби</source>
        <translation>the port is already in use</translation>
    </message>
    <message>
        <source>уређај је нестао (искључен, или затворен на другој страни)</source>
        <translation>the device is gone (unplugged, or closed at the other end)</translation>
    </message>
    <message>
        <source>%1. Корисник мора бити члан групе dialout</source>
        <translation>%1. The user must be a member of the dialout group</translation>
    </message>
    <message>
        <source>%1, порт %2: %3</source>
        <translation>%1 port %2: %3</translation>
    </message>
    <message>
        <source>Порт %1 не може да се отвори: %2</source>
        <translation>Unable to open com port %1: %2</translation>
    </message>
    <message>
        <source>Серијски порт %1: %2</source>
        <translation>Serial port %1: %2</translation>
    </message>
    <message>
        <source>Порт није отворен</source>
        <translation>The port is not open</translation>
    </message>
    <message>
        <source>серијски сервер %1, порт %2, прекинуо је везу; можда је касу преузео други клијент</source>
        <translation>the serial server at %1 port %2 closed the connection; another client may have taken the register</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, говори telnet, а не чист TCP: за telnet сервер (RFC 2217) пишите rfc2217://%3:%4, или порту дајте чист пријем (tcp)</source>
        <translation>the server at %1 port %2 speaks telnet, not raw TCP; use rfc2217://%3:%4 for a telnet (RFC 2217) server, or give the port a raw accepter (tcp)</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, не говори RFC 2217 (одбио је опцију серијског порта)</source>
        <translation>the server at %1 port %2 does not speak RFC 2217 (it refused the serial-port option)</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, није поставио своју линију на 9600 бода 8N%3</source>
        <translation>the server at %1 port %2 did not set its line to 9600 baud 8N%3</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, није поставио серијску линију (RFC 2217) ни после %3 s</source>
        <translation>the server at %1 port %2 did not set up the serial line (RFC 2217) within %3 s</translation>
    </message>
    <message>
        <source>мрежни порт се пише tcp://HOST:PORT или rfc2217://HOST:PORT</source>
        <translation>a network port is written tcp://HOST:PORT or rfc2217://HOST:PORT</translation>
    </message>
</context>
<context>
    <name>RecordChain</name>
    <message>
        <source>Заустављено: урађено %1 од %2 редова, наставак од реда %3</source>
        <translation>Stopped: %1 of %2 rows done, continue from row %3</translation>
    </message>
    <message>
        <source>Потврда уписа стигла је без захтева: упис редова %1 можда није успео. Проверите их читањем из касе.</source>
        <translation>A write acknowledgement came that answered no request: the writes of rows %1 may be lost. Check them by reading the register.</translation>
    </message>
    <message>
        <source>Заустављање: чека се одговор касе на захтев који је у току...</source>
        <translation>Stopping: waiting for the register&apos;s answer to the request on the line...</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Register address N, 0 to 255, instead of fkase.ini&apos;s.</source>
        <translation>Register address N, 0 to 255, instead of fkase.ini&apos;s.</translation>
    </message>
    <message>
        <source>--address needs a number from 0 to 255</source>
        <translation>--address needs a number from 0 to 255</translation>
    </message>
</context>
<context>
    <name>vantro</name>
    <message>
        <source>The file to read.</source>
        <translation>The file to read.</translation>
    </message>
    <message>
        <source>%1 needs one FILE</source>
        <translation>%1 needs one FILE</translation>
    </message>
    <message>
        <source>Print the trace file FILE decoded, one line a frame.</source>
        <translation>Print the trace file FILE decoded, one line a frame.</translation>
    </message>
    <message>
        <source>FILE is the register&apos;s side, as vantro-sim --verbose logs it.</source>
        <translation>FILE is the register&apos;s side, as vantro-sim --verbose logs it.</translation>
    </message>
    <message>
        <source>%1, line %2: not a trace line</source>
        <translation>%1, line %2: not a trace line</translation>
    </message>
    <message>
        <source>Render the turnover of the article file FILE: the top 20 articles as bars and each department&apos;s share, largest turnover first.</source>
        <translation>Render the turnover of the article file FILE: the top 20 articles as bars and each department&apos;s share, largest turnover first.</translation>
    </message>
    <message>
        <source>The PDF file to write.</source>
        <translation>The PDF file to write.</translation>
    </message>
    <message>
        <source>The picture (PNG) to write.</source>
        <translation>The picture (PNG) to write.</translation>
    </message>
    <message>
        <source>The department file: the departments&apos; names and own turnovers.</source>
        <translation>The department file: the departments&apos; names and own turnovers.</translation>
    </message>
    <message>
        <source>--pdf OUT or --png OUT is required</source>
        <translation>--pdf OUT or --png OUT is required</translation>
    </message>
    <message>
        <source>Render the turnover of the article file FILE, to --pdf/--png OUT.</source>
        <translation>Render the turnover of the article file FILE, to --pdf/--png OUT.</translation>
    </message>
    <message>
        <source>Промет артикала</source>
        <translation>Article turnover</translation>
    </message>
    <message>
        <source>Укупно: %1, артикала са прометом: %2</source>
        <translation>Total: %1, articles with turnover: %2</translation>
    </message>
    <message>
        <source>Најпродаванији артикли по промету</source>
        <translation>Best-selling articles by turnover</translation>
    </message>
    <message>
        <source>Ниједан артикал нема промет.</source>
        <translation>No article has any turnover.</translation>
    </message>
    <message>
        <source>Удео одељења у промету</source>
        <translation>Departments&apos; share of the turnover</translation>
    </message>
    <message>
        <source>Удео одељења у промету артикала</source>
        <translation>Departments&apos; share of the article turnover</translation>
    </message>
    <message>
        <source>Ниједно одељење нема промет.</source>
        <translation>No department has any turnover.</translation>
    </message>
    <message>
        <source>артикал %1</source>
        <translation>article %1</translation>
    </message>
    <message>
        <source>Одељење %1</source>
        <translation>Department %1</translation>
    </message>
    <message>
        <source>Првих %1 артикала по промету</source>
        <translation>Top %1 articles by turnover</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>the PDF could not be rendered</source>
        <translation>the PDF could not be rendered</translation>
    </message>
    <message>
        <source>the picture could not be rendered</source>
        <translation>the picture could not be rendered</translation>
    </message>
    <message>
        <source>водеће нуле изгубљене; увезите колону као текст или сачувајте као .xlsx</source>
        <translation>leading zeros lost; import the column as text, or save as .xlsx</translation>
    </message>
    <message>
        <source>број помножен степеном десетке (изгубљен децимални сепаратор); проверите децимални сепаратор табеле</source>
        <translation>number times a power of ten (decimal separator lost); check the spreadsheet&apos;s decimal separator</translation>
    </message>
    <message>
        <source>датум или време уместо броја; увезите колону као текст</source>
        <translation>a date or a time instead of a number; import the column as text</translation>
    </message>
    <message>
        <source>UTF-8 прочитан као Windows-1251; сачувајте фајл као UTF-8</source>
        <translation>UTF-8 read as Windows-1251; save the file as UTF-8</translation>
    </message>
    <message>
        <source>више децимала него што поље чува</source>
        <translation>more decimals than the field keeps</translation>
    </message>
    <message>
        <source>ред %1, %2 %3 биће уписано као %4</source>
        <translation>row %1, %2 %3 will be stored as %4</translation>
    </message>
    <message>
        <source>ред %1: „%2“ -&gt; „%3“</source>
        <translation>row %1: “%2” -&gt; “%3”</translation>
    </message>
    <message>
        <source>%1 × колона „%2“: %3 (%4)
</source>
        <translation>%1 × column “%2”: %3 (%4)
</translation>
    </message>
    <message>
        <source>Без промета: %1 одељења</source>
        <translation>No turnover: %1 departments</translation>
    </message>
    <message>
        <source>%1 is an input file; the picture must go elsewhere</source>
        <translation>%1 is an input file; the picture must go elsewhere</translation>
    </message>
    <message>
        <source>row %1: the turnover is no amount</source>
        <translation>row %1: the turnover is no amount</translation>
    </message>
</context>
<context>
    <name>vantro::ArticlePage</name>
    <message>
        <source>Број</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Бар-код</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Количина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Одељење</source>
        <translation>Dept.</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>To register</translation>
    </message>
    <message>
        <source>Брисање баркодова</source>
        <translation>Delete barcodes</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Artikli</source>
        <translation>Articles</translation>
    </message>
</context>
<context>
    <name>vantro::ArticleTable</name>
    <message>
        <source>Број</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Бар-код</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Количина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Одељење</source>
        <translation>Dept.</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>Продато</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Забрана продаје</source>
        <translation>Sale blocked</translation>
    </message>
    <message>
        <source>Јед.трансакција</source>
        <translation>Single transaction</translation>
    </message>
    <message>
        <source>Цела количина</source>
        <translation>Whole quantity</translation>
    </message>
    <message>
        <source>Ненегативна кол.</source>
        <translation>Non-negative qty</translation>
    </message>
</context>
<context>
    <name>vantro::ChainControls</name>
    <message>
        <source>Заустави</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Настави</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Наставља заустављено читање или унос од реда где је стао</source>
        <translation>Resumes the stopped read or upload from the row where it ended</translation>
    </message>
    <message>
        <source>Табела није потпуна: ниједан ред није прочитан, наставак од реда %1</source>
        <translation>The table is incomplete: no row was read, continue from row %1</translation>
    </message>
    <message>
        <source>Табела није потпуна: прочитани редови %1 од %2, наставак од реда %3</source>
        <translation>The table is incomplete: rows %1 of %2 read, continue from row %3</translation>
    </message>
    <message>
        <source>Непотпуно: %1</source>
        <translation>Incomplete: %1</translation>
    </message>
    <message>
        <source>још %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>Зауставља читање или унос после размене која је у току (Esc)</source>
        <translation>Stops the read or upload after the exchange in flight (Esc)</translation>
    </message>
    <message>
        <source>ниједан ред</source>
        <translation>no row</translation>
    </message>
</context>
<context>
    <name>vantro::ChangedUpload</name>
    <message>
        <source>ред %1, %2: %3 → %4
</source>
        <translation>row %1, %2: %3 → %4
</translation>
    </message>
    <message>
        <source>Редова за унос: %1 (%2 захтева, око %3 s на линији). Послати у касу?</source>
        <translation>Rows to send: %1 (%2 requests, about %3 s on the line). Send them to the register?</translation>
    </message>
    <message>
        <source>Унос измена у касу</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>Ови редови у каси нису какви су послати: %1</source>
        <translation>These rows in the register are not as they were sent: %1</translation>
    </message>
    <message>
        <source>Пажња: %1 измена личи на штету табеларног програма (водеће нуле, децимални сепаратор, датуми, скуп знакова; види детаље).
</source>
        <translation>Attention: %1 changes look like a spreadsheet&apos;s damage (leading zeros, decimal separator, dates, character set; see the details).
</translation>
    </message>
    <message>
        <source>Упис поставља на нулу промет (%1) и продату количину (%2) ових редова у каси.
</source>
        <translation>The write sets these rows&apos; turnover (%1) and sold quantity (%2) on the register to zero.
</translation>
    </message>
    <message>
        <source>Унос измена отказан: ред %1, колона „%2“</source>
        <translation>Changes not sent: row %1, column “%2”</translation>
    </message>
</context>
<context>
    <name>vantro::DepartmentPage</name>
    <message>
        <source>Број</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>To register</translation>
    </message>
</context>
<context>
    <name>vantro::DepartmentTable</name>
    <message>
        <source>Број</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>Продато</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Забрана продаје</source>
        <translation>Sale blocked</translation>
    </message>
    <message>
        <source>Јед.трансакција</source>
        <translation>Single transaction</translation>
    </message>
    <message>
        <source>Цела количина</source>
        <translation>Whole quantity</translation>
    </message>
</context>
<context>
    <name>vantro::DesktopFit</name>
    <message>
        <source>Поље реда који се уписује у касу</source>
        <translation>Field of the row written to the register</translation>
    </message>
    <message>
        <source>Отвара или затвара порт касе</source>
        <translation>Opens or closes the register&apos;s port</translation>
    </message>
    <message>
        <source>Отвара или затвара порт бар-код читача</source>
        <translation>Opens or closes the barcode reader&apos;s port</translation>
    </message>
    <message>
        <source>Затвара портове и завршава програм</source>
        <translation>Closes the ports and ends the program</translation>
    </message>
    <message>
        <source>Приказује табелу артикала</source>
        <translation>Shows the article table</translation>
    </message>
    <message>
        <source>Приказује табелу одељења</source>
        <translation>Shows the department table</translation>
    </message>
    <message>
        <source>Приказује табелу касира</source>
        <translation>Shows the operator table</translation>
    </message>
    <message>
        <source>Чита табелу из касе (Ctrl+R)</source>
        <translation>Reads the table from the register (Ctrl+R)</translation>
    </message>
    <message>
        <source>Шаље целу табелу у касу (Ctrl+U)</source>
        <translation>Sends the whole table to the register (Ctrl+U)</translation>
    </message>
    <message>
        <source>Уписује ред из поља изнад табеле у касу</source>
        <translation>Writes the row in the fields above the table to the register</translation>
    </message>
    <message>
        <source>Учитава табелу из датотеке (Ctrl+O)</source>
        <translation>Loads the table from a file (Ctrl+O)</translation>
    </message>
    <message>
        <source>Уписује табелу у датотеку (Ctrl+S)</source>
        <translation>Saves the table to a file (Ctrl+S)</translation>
    </message>
    <message>
        <source>Тражи артикал по бар-коду или називу (Ctrl+F)</source>
        <translation>Finds an article by barcode or name (Ctrl+F)</translation>
    </message>
    <message>
        <source>Приказује списак артикала за штампу (Ctrl+P)</source>
        <translation>Shows the article list for printing (Ctrl+P)</translation>
    </message>
    <message>
        <source>Штампа</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ћелија се мења двоструким кликом или куцањем</source>
        <translation>A cell is changed by double-clicking it or typing</translation>
    </message>
    <message>
        <source>Серијски порт на који је прикључена каса</source>
        <translation>The serial port the register is connected to</translation>
    </message>
    <message>
        <source>Серијски порт бар-код читача</source>
        <translation>The barcode reader&apos;s serial port</translation>
    </message>
    <message>
        <source>Стање</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Табела артикала</source>
        <translation>Article table</translation>
    </message>
    <message>
        <source>Табела одељења</source>
        <translation>Department table</translation>
    </message>
    <message>
        <source>Табела касира</source>
        <translation>Operator table</translation>
    </message>
    <message>
        <source>Изабрани језик важи од следећег покретања програма.</source>
        <translation>The chosen language applies from the next start of the program.</translation>
    </message>
    <message>
        <source>Језик (од следећег покретања)</source>
        <translation>Language (from the next start)</translation>
    </message>
    <message>
        <source>Текст за претрагу</source>
        <translation>Text to search for</translation>
    </message>
    <message>
        <source>Бар-код или део назива артикла</source>
        <translation>A barcode, or part of an article&apos;s name</translation>
    </message>
    <message>
        <source>Шта се тражи</source>
        <translation>What is searched</translation>
    </message>
    <message>
        <source>Тражи следећи артикал који одговара</source>
        <translation>Finds the next article that matches</translation>
    </message>
    <message>
        <source>Затвара поруку</source>
        <translation>Closes the message</translation>
    </message>
    <message>
        <source>Одустаје</source>
        <translation>Cancels</translation>
    </message>
    <message>
        <source>Завршава програм</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>Шаље у касу само измењене редове (Ctrl+Shift+U)</source>
        <translation>Sends only the changed rows to the register (Ctrl+Shift+U)</translation>
    </message>
    <message>
        <source>Брише баркодове свих артикала у каси (Ctrl+Shift+B)</source>
        <translation>Deletes the barcodes of all articles in the register (Ctrl+Shift+B)</translation>
    </message>
    <message>
        <source>Само за читање: попуњава се читањем из касе, из фајла или уписом реда изнад</source>
        <translation>Read only: filled by a read from the register, from a file or by writing the row above</translation>
    </message>
    <message>
        <source>Језик</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Језик прозора</source>
        <translation>The window&apos;s language</translation>
    </message>
</context>
<context>
    <name>vantro::FileDialogs</name>
    <message>
        <source>Табеле (*.CSV *.csv)</source>
        <translation>Tables (*.CSV *.csv)</translation>
    </message>
    <message>
        <source>Све датотеке (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Упис у фајл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Читање из фајла</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>Фасцикла:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Име датотеке:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Врста датотеке:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Упиши</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отвори</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Откажи</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Excel радна свеска (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument табела (*.ods)</source>
        <translation>OpenDocument spreadsheet (*.ods)</translation>
    </message>
    <message>
        <source>Колоне фајла</source>
        <translation>File columns</translation>
    </message>
    <message>
        <source>Фајл има колоне другог програма. Изаберите колону фајла за сваку колону табеле; колоне без избора остају какве су у табели.</source>
        <translation>The file has another program&apos;s columns. Choose the file&apos;s column for each column of the table; the columns not chosen stay as they are in the table.</translation>
    </message>
    <message>
        <source>Учитај</source>
        <translation>Load</translation>
    </message>
</context>
<context>
    <name>vantro::HistoryStore</name>
    <message>
        <source>Ово није исправна адреса postgresql://</source>
        <translation>This is not a valid postgresql:// address</translation>
    </message>
    <message>
        <source>Лозинка не иде у адресу: упишите је у ~/.pgpass, у датотеку услуге или у PGPASSFILE</source>
        <translation>A password does not belong in the address: put it in ~/.pgpass, a service file or PGPASSFILE</translation>
    </message>
    <message>
        <source>Опција адресе „%1“ овде се не прима</source>
        <translation>The address option &apos;%1&apos; is not taken here</translation>
    </message>
    <message>
        <source>Вредност опције адресе „%1“ има знакове који се не примају</source>
        <translation>The value of the address option &apos;%1&apos; has characters that are not taken</translation>
    </message>
    <message>
        <source>Адреса има знакове који се не примају</source>
        <translation>The address holds characters that are not taken</translation>
    </message>
    <message>
        <source>Управљачки програм базе %1 није инсталиран</source>
        <translation>The database driver %1 is not installed</translation>
    </message>
    <message>
        <source>Не може да се направи фасцикла %1</source>
        <translation>Cannot make the folder %1</translation>
    </message>
    <message>
        <source>Историју је направило новије издање програма (шема %1)</source>
        <translation>The history was made by a newer version of the program (schema %1)</translation>
    </message>
    <message>
        <source>У историји нема догађаја %1</source>
        <translation>There is no event %1 in the history</translation>
    </message>
    <message>
        <source>Део програма за историју недостаје (%1)</source>
        <translation>The program&apos;s history part is missing (%1)</translation>
    </message>
</context>
<context>
    <name>vantro::HistoryView</name>
    <message>
        <source>Историја касе</source>
        <translation>Register history</translation>
    </message>
    <message>
        <source>Бр.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Време</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Каса</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Врста</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Табела</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Редова</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Излаз</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Извоз у датотеку...</source>
        <translation>Export to a file...</translation>
    </message>
    <message>
        <source>Промет за период</source>
        <translation>Turnover over a period</translation>
    </message>
    <message>
        <source>Од</source>
        <translation>From</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Историја није доступна: %1</source>
        <translation>The history is not available: %1</translation>
    </message>
    <message>
        <source>Промет артикала од %1 до %2</source>
        <translation>Article turnover from %1 to %2</translation>
    </message>
    <message>
        <source>Историја не објашњава цео период (празнина: %1); тај део није урачунат.</source>
        <translation>The history does not account for the whole period (gaps: %1); that part is not counted.</translation>
    </message>
</context>
<context>
    <name>vantro::OperatorTable</name>
    <message>
        <source>Број</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Резервисано</source>
        <translation>Reserved</translation>
    </message>
</context>
<context>
    <name>vantro::PageServices</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Не</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>vantro::ProbeDialog</name>
    <message>
        <source>Пронађи касу</source>
        <translation>Find the register</translation>
    </message>
    <message>
        <source>Адресе</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Изабери</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Затвори</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Адресе су бројеви од 0 до 255, као 1-10,15</source>
        <translation>Addresses are numbers from 0 to 255, as 1-10,15</translation>
    </message>
    <message>
        <source>Нема серијских портова</source>
        <translation>No serial ports</translation>
    </message>
    <message>
        <source>%1, адреса %2</source>
        <translation>%1, address %2</translation>
    </message>
    <message>
        <source>Заустави</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Ниједна каса се није јавила</source>
        <translation>No register answered</translation>
    </message>
    <message>
        <source>Пронађено каса: %1</source>
        <translation>Registers found: %1</translation>
    </message>
</context>
<context>
    <name>vantro::TDialog</name>
    <message>
        <source>У реду</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отказ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vantro::TForm1</name>
    <message>
        <source>Отвори порт</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>Затвори порт</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>Параметризација Фискалне регистар касе &quot;Vantro&quot;</source>
        <translation>Setting up the &quot;Vantro&quot; fiscal cash register</translation>
    </message>
    <message>
        <source>Комуникациони порт</source>
        <translation>Register port</translation>
    </message>
    <message>
        <source>Порт бар-код читача</source>
        <translation>Barcode reader port</translation>
    </message>
    <message>
        <source>Излаз</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>V3.4 Setup Kase Vantro - </source>
        <translation>V3.4 Vantro Register Setup - </translation>
    </message>
    <message>
        <source>Пронађи касу</source>
        <translation>Find the register</translation>
    </message>
    <message>
        <source>Тражи касу на серијским портовима, на адресама које наведете</source>
        <translation>Searches the serial ports for a register at the addresses you give</translation>
    </message>
    <message>
        <source>Део програма %1 се не може учитати: %2</source>
        <translation>Part of the program (%1) cannot be loaded: %2</translation>
    </message>
</context>
<context>
    <name>vantro::TablePage</name>
    <message>
        <source>Читање из касе</source>
        <translation>Read register</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>To register</translation>
    </message>
    <message>
        <source>Читање из фајла</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>Упис у фајл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Унос измена у касу</source>
        <translation>Send changes</translation>
    </message>
</context>
<context>
    <name>vantro::TcpSerialLine</name>
    <message>
        <source>Serial port %1: the connection to %2 port %3 was closed</source>
        <translation>Serial port %1: the connection to %2 port %3 was closed</translation>
    </message>
    <message>
        <source>The port is not open</source>
        <translation>The port is not open</translation>
    </message>
    <message>
        <source>Serial port %1: %2</source>
        <translation>Serial port %1: %2</translation>
    </message>
    <message>
        <source>Unable to open com port %1: no connection to %2 port %3 within %4 s</source>
        <translation>Unable to open com port %1: no connection to %2 port %3 within %4 s</translation>
    </message>
    <message>
        <source>%1 port %2</source>
        <translation>%1 port %2</translation>
    </message>
    <message>
        <source>%1 refused the connection (no serial server listens there)</source>
        <translation>%1 refused the connection (no serial server listens there)</translation>
    </message>
    <message>
        <source>host %1 not found</source>
        <translation>host %1 not found</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Unable to open com port %1: %2</source>
        <translation>Unable to open com port %1: %2</translation>
    </message>
    <message>
        <source>Serial port %1: %2: %3</source>
        <translation>Serial port %1: %2: %3</translation>
    </message>
    <message>
        <source>Unable to open com port %1: a network port is written %2</source>
        <translation>Unable to open com port %1: a network port is written %2</translation>
    </message>
    <message>
        <source>Serial port %1: the server at %2 speaks telnet, not raw TCP; use rfc2217://%3:%4 for a telnet (RFC 2217) server, or give the port a raw accepter (tcp)</source>
        <translation>Serial port %1: the server at %2 speaks telnet, not raw TCP; use rfc2217://%3:%4 for a telnet (RFC 2217) server, or give the port a raw accepter (tcp)</translation>
    </message>
    <message>
        <source>Unable to open com port %1: the server at %2 does not speak RFC 2217 (it refused the serial-port option)</source>
        <translation>Unable to open com port %1: the server at %2 does not speak RFC 2217 (it refused the serial-port option)</translation>
    </message>
    <message>
        <source>Unable to open com port %1: the server at %2 did not set its line to 9600 baud 8N%3</source>
        <translation>Unable to open com port %1: the server at %2 did not set its line to 9600 baud 8N%3</translation>
    </message>
    <message>
        <source>Unable to open com port %1: the server at %2 did not set up the serial line (RFC 2217) within %3 s</source>
        <translation>Unable to open com port %1: the server at %2 did not set up the serial line (RFC 2217) within %3 s</translation>
    </message>
    <message>
        <source>Serial port %1: the serial server at %2 closed the connection; another client may have taken the register</source>
        <translation>Serial port %1: the serial server at %2 closed the connection; another client may have taken the register</translation>
    </message>
    <message>
        <source>Unable to open com port %1: the program&apos;s network part is missing (%2)</source>
        <translation>Unable to open com port %1: the program&apos;s network part is missing (%2)</translation>
    </message>
</context>
<context>
    <name>vantro::TfrmTrazi</name>
    <message>
        <source>Pretraživanje</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>BarKod</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Naziv</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>vantro::TizvestajForm</name>
    <message>
        <source>Artikli</source>
        <translation>Articles</translation>
    </message>
</context>
<context>
    <name>vantro::TrafficView</name>
    <message>
        <source>Саобраћај са касом</source>
        <translation>Traffic with the register</translation>
    </message>
    <message>
        <source>Копирај</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сачувај...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Обриши</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Оквира: %1</source>
        <translation>Frames: %1</translation>
    </message>
</context>
<context>
    <name>vantro::TurnoverView</name>
    <message>
        <source>Промет артикала</source>
        <translation>Article turnover</translation>
    </message>
    <message>
        <source>Сачувај PDF...</source>
        <translation>Save PDF...</translation>
    </message>
    <message>
        <source>Укупно: %1, артикала са прометом: %2</source>
        <translation>Total: %1, articles with turnover: %2</translation>
    </message>
</context>
<context>
    <name>vantro::WindowHistory</name>
    <message>
        <source>Пре уписа се промет ових редова чита из касе и чува у историји.</source>
        <translation>Before the write, these rows&apos; turnover is read from the register and kept in the history.</translation>
    </message>
    <message>
        <source>Историја није уписана: %1</source>
        <translation>The history was not written: %1</translation>
    </message>
</context>
</TS>

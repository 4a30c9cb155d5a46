<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr_Latn" sourcelanguage="sr">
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
        <translation>nijedan red</translation>
    </message>
    <message>
        <source>редови %1</source>
        <translation>redovi %1</translation>
    </message>
    <message>
        <source>Табела није до краја прочитана из касе (прочитани су %1 од %2). Уписати је ипак у фајл?</source>
        <translation>Tabela nije do kraja pročitana iz kase (pročitani su %1 od %2). Upisati je ipak u fajl?</translation>
    </message>
    <message>
        <source>Табела није до краја прочитана из касе (прочитани су %1 од %2). Унети је ипак целу у касу?</source>
        <translation>Tabela nije do kraja pročitana iz kase (pročitani su %1 od %2). Uneti je ipak celu u kasu?</translation>
    </message>
    <message>
        <source>Редови који нису прочитани уписују се празни.</source>
        <translation>Redovi koji nisu pročitani upisuju se prazni.</translation>
    </message>
    <message>
        <source>Редови који нису прочитани шаљу се празни и бришу оно што каса за њих има.</source>
        <translation>Redovi koji nisu pročitani šalju se prazni i brišu ono što kasa za njih ima.</translation>
    </message>
    <message>
        <source>Недостају редови %1.</source>
        <translation>Nedostaju redovi %1.</translation>
    </message>
    <message>
        <source>Два пута су редови %1.</source>
        <translation>Dva puta su redovi %1.</translation>
    </message>
    <message>
        <source>Ван табеле су бројеви %1.</source>
        <translation>Van tabele su brojevi %1.</translation>
    </message>
    <message>
        <source>Фајл не садржи целу табелу. %1 Унети је ипак целу у касу?</source>
        <translation>Fajl ne sadrži celu tabelu. %1 Uneti je ipak celu u kasu?</translation>
    </message>
    <message>
        <source>Редови којих нема у фајлу шаљу се празни и бришу оно што каса за њих има.</source>
        <translation>Redovi kojih nema u fajlu šalju se prazni i brišu ono što kasa za njih ima.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Није познато шта каса садржи. Прво прочитајте касу или урадите масован унос.</source>
        <translation>Nije poznato šta kasa sadrži. Prvo pročitajte kasu ili uradite masovan unos.</translation>
    </message>
    <message>
        <source>Нема измена за унос у касу.</source>
        <translation>Nema izmena za unos u kasu.</translation>
    </message>
    <message>
        <source>Провера: уписани редови су у каси какви су послати.</source>
        <translation>Provera: upisani redovi su u kasi kakvi su poslati.</translation>
    </message>
    <message>
        <source>Провера уписаних редова...</source>
        <translation>Provera upisanih redova...</translation>
    </message>
    <message>
        <source>Завршено читање артикала из касе</source>
        <translation>Završeno čitanje artikala iz kase</translation>
    </message>
    <message>
        <source>Артикал успешно убачен</source>
        <translation>Artikal uspešno ubačen</translation>
    </message>
    <message>
        <source>Масован унос артикала.Молимо сачекајте...</source>
        <translation>Masovan unos artikala.Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршен масован унос артикала.</source>
        <translation>Završen masovan unos artikala.</translation>
    </message>
    <message>
        <source>Обрисани баркодови</source>
        <translation>Obrisani barkodovi</translation>
    </message>
    <message>
        <source>Унос измена артикала у касу. Молимо сачекајте...</source>
        <translation>Unos izmena artikala u kasu. Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршен унос измена артикала.</source>
        <translation>Završen unos izmena artikala.</translation>
    </message>
    <message>
        <source>Није пронађена конфигурациона датотека! Позовите администратора.</source>
        <translation>Nije pronađena konfiguraciona datoteka! Pozovite administratora.</translation>
    </message>
    <message>
        <source>Читање одељења у току.Молимо сачекајте...</source>
        <translation>Čitanje odeljenja u toku.Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршено читање одељења.</source>
        <translation>Završeno čitanje odeljenja.</translation>
    </message>
    <message>
        <source>Унос измена одељења у касу. Молимо сачекајте...</source>
        <translation>Unos izmena odeljenja u kasu. Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршен унос измена одељења.</source>
        <translation>Završen unos izmena odeljenja.</translation>
    </message>
    <message>
        <source>Завршен упис одељења</source>
        <translation>Završen upis odeljenja</translation>
    </message>
    <message>
        <source>Масован унос одељења у току.Молимо сачекајте...</source>
        <translation>Masovan unos odeljenja u toku.Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршен масован унос одељења.</source>
        <translation>Završen masovan unos odeljenja.</translation>
    </message>
    <message>
        <source>Подаци су успешно уписани!...</source>
        <translation>Podaci su uspešno upisani!...</translation>
    </message>
    <message>
        <source>Грешка !!! </source>
        <translation>Greška !!! </translation>
    </message>
    <message>
        <source>ГРЕШКА</source>
        <translation>GREŠKA</translation>
    </message>
    <message>
        <source>Пажња!!! </source>
        <translation>Pažnja!!! </translation>
    </message>
    <message>
        <source>Информација !!!</source>
        <translation>Informacija !!!</translation>
    </message>
    <message>
        <source>Нема одзива са комуникационог порта. Молимо, проверите прикључке</source>
        <translation>Nema odziva sa komunikacionog porta. Molimo, proverite priključke</translation>
    </message>
    <message>
        <source>Грешка у подацима. Унос отказан!</source>
        <translation>Greška u podacima. Unos otkazan!</translation>
    </message>
    <message>
        <source>Читање касира у току. Молимо сачекајте...</source>
        <translation>Čitanje kasira u toku. Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршено читање оператера.</source>
        <translation>Završeno čitanje operatera.</translation>
    </message>
    <message>
        <source>Унос касира у току.Молимо сачекајте...</source>
        <translation>Unos kasira u toku.Molimo sačekajte...</translation>
    </message>
    <message>
        <source>Завршен упис оператера.</source>
        <translation>Završen upis operatera.</translation>
    </message>
    <message>
        <source>Унесите податак за претраживање!!!</source>
        <translation>Unesite podatak za pretraživanje!!!</translation>
    </message>
    <message>
        <source>Артикал није пронађен</source>
        <translation>Artikal nije pronađen</translation>
    </message>
    <message>
        <source>Пронађен артикал</source>
        <translation>Pronađen artikal</translation>
    </message>
    <message>
        <source>Артикли</source>
        <translation>Artikli</translation>
    </message>
    <message>
        <source>Одељења</source>
        <translation>Odeljenja</translation>
    </message>
    <message>
        <source>Касири</source>
        <translation>Kasiri</translation>
    </message>
    <message>
        <source>фајл није .xlsx радна свеска</source>
        <translation>fajl nije .xlsx radna sveska</translation>
    </message>
    <message>
        <source>фајл није .ods табела</source>
        <translation>fajl nije .ods tabela</translation>
    </message>
    <message>
        <source>ред %1, колона „%2“: „%3“ није цео број</source>
        <translation>red %1, kolona „%2“: „%3“ nije ceo broj</translation>
    </message>
    <message>
        <source> (мешани скупови знакова: сачувајте фајл цео као UTF-8 или Windows-1251)</source>
        <translation> (mešani skupovi znakova: sačuvajte fajl ceo kao UTF-8 ili Windows-1251)</translation>
    </message>
    <message>
        <source>Читање промета редова пре уписа...</source>
        <translation>Čitanje prometa redova pre upisa...</translation>
    </message>
    <message>
        <source>Са комуникационог порта стижу бајтови који нису одговор касе. Молимо, проверите брзину, уређај и прикључке</source>
        <translation>Sa komunikacionog porta stižu bajtovi koji nisu odgovor kase. Molimo, proverite brzinu, uređaj i priključke</translation>
    </message>
    <message>
        <source>део програма за .xlsx и .ods табеле недостаје (%1)</source>
        <translation>deo programa za .xlsx i .ods tabele nedostaje (%1)</translation>
    </message>
    <message>
        <source>радна свеска није састављена</source>
        <translation>radna sveska nije sastavljena</translation>
    </message>
</context>
<context>
    <name>PortMessages</name>
    <message>
        <source>%1, порт %2, одбија везу (ту не слуша ниједан серијски сервер)</source>
        <translation>%1, port %2, odbija vezu (tu ne sluša nijedan serijski server)</translation>
    </message>
    <message>
        <source>нема везе са %1, порт %2, ни после %3 s</source>
        <translation>nema veze sa %1, port %2, ni posle %3 s</translation>
    </message>
    <message>
        <source>рачунар %1 није пронађен</source>
        <translation>računar %1 nije pronađen</translation>
    </message>
    <message>
        <source>серијски сервер %1, порт %2, прекинуо је везу</source>
        <translation>serijski server %1, port %2, prekinuo je vezu</translation>
    </message>
    <message>
        <source>веза са %1, порт %2, је прекинута</source>
        <translation>veza sa %1, port %2, je prekinuta</translation>
    </message>
    <message>
        <source>порт заузима процес %1 (%2)</source>
        <translation>port zauzima proces %1 (%2)</translation>
    </message>
    <message>
        <source>порт заузима процес %1</source>
        <translation>port zauzima proces %1</translation>
    </message>
    <message>
        <source>порт заузима други програм</source>
        <translation>port zauzima drugi program</translation>
    </message>
    <message>
        <source>порт је већ у употреби</source>
        <translation>port je već u upotrebi</translation>
    </message>
    <message>
        <source>уређај је нестао (искључен, или затворен на другој страни)</source>
        <translation>uređaj je nestao (isključen, ili zatvoren na drugoj strani)</translation>
    </message>
    <message>
        <source>%1. Корисник мора бити члан групе dialout</source>
        <translation>%1. Korisnik mora biti član grupe dialout</translation>
    </message>
    <message>
        <source>%1, порт %2: %3</source>
        <translation>%1, port %2: %3</translation>
    </message>
    <message>
        <source>Порт %1 не може да се отвори: %2</source>
        <translation>Port %1 ne može da se otvori: %2</translation>
    </message>
    <message>
        <source>Серијски порт %1: %2</source>
        <translation>Serijski port %1: %2</translation>
    </message>
    <message>
        <source>Порт није отворен</source>
        <translation>Port nije otvoren</translation>
    </message>
    <message>
        <source>серијски сервер %1, порт %2, прекинуо је везу; можда је касу преузео други клијент</source>
        <translation>serijski server %1, port %2, prekinuo je vezu; možda je kasu preuzeo drugi klijent</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, говори telnet, а не чист TCP: за telnet сервер (RFC 2217) пишите rfc2217://%3:%4, или порту дајте чист пријем (tcp)</source>
        <translation>server %1, port %2, govori telnet, a ne čist TCP: za telnet server (RFC 2217) pišite rfc2217://%3:%4, ili portu dajte čist prijem (tcp)</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, не говори RFC 2217 (одбио је опцију серијског порта)</source>
        <translation>server %1, port %2, ne govori RFC 2217 (odbio je opciju serijskog porta)</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, није поставио своју линију на 9600 бода 8N%3</source>
        <translation>server %1, port %2, nije postavio svoju liniju na 9600 boda 8N%3</translation>
    </message>
    <message>
        <source>сервер %1, порт %2, није поставио серијску линију (RFC 2217) ни после %3 s</source>
        <translation>server %1, port %2, nije postavio serijsku liniju (RFC 2217) ni posle %3 s</translation>
    </message>
    <message>
        <source>мрежни порт се пише tcp://HOST:PORT или rfc2217://HOST:PORT</source>
        <translation>mrežni port se piše tcp://HOST:PORT ili rfc2217://HOST:PORT</translation>
    </message>
</context>
<context>
    <name>RecordChain</name>
    <message>
        <source>Заустављено: урађено %1 од %2 редова, наставак од реда %3</source>
        <translation>Zaustavljeno: urađeno %1 od %2 redova, nastavak od reda %3</translation>
    </message>
    <message>
        <source>Потврда уписа стигла је без захтева: упис редова %1 можда није успео. Проверите их читањем из касе.</source>
        <translation>Potvrda upisa stigla je bez zahteva: upis redova %1 možda nije uspeo. Proverite ih čitanjem iz kase.</translation>
    </message>
    <message>
        <source>Заустављање: чека се одговор касе на захтев који је у току...</source>
        <translation>Zaustavljanje: čeka se odgovor kase na zahtev koji je u toku...</translation>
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
        <translation>Promet artikala</translation>
    </message>
    <message>
        <source>Укупно: %1, артикала са прометом: %2</source>
        <translation>Ukupno: %1, artikala sa prometom: %2</translation>
    </message>
    <message>
        <source>Најпродаванији артикли по промету</source>
        <translation>Najprodavaniji artikli po prometu</translation>
    </message>
    <message>
        <source>Ниједан артикал нема промет.</source>
        <translation>Nijedan artikal nema promet.</translation>
    </message>
    <message>
        <source>Удео одељења у промету</source>
        <translation>Udeo odeljenja u prometu</translation>
    </message>
    <message>
        <source>Удео одељења у промету артикала</source>
        <translation>Udeo odeljenja u prometu artikala</translation>
    </message>
    <message>
        <source>Ниједно одељење нема промет.</source>
        <translation>Nijedno odeljenje nema promet.</translation>
    </message>
    <message>
        <source>артикал %1</source>
        <translation>artikal %1</translation>
    </message>
    <message>
        <source>Одељење %1</source>
        <translation>Odeljenje %1</translation>
    </message>
    <message>
        <source>Првих %1 артикала по промету</source>
        <translation>Prvih %1 artikala po prometu</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Promet</translation>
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
        <translation>vodeće nule izgubljene; uvezite kolonu kao tekst ili sačuvajte kao .xlsx</translation>
    </message>
    <message>
        <source>број помножен степеном десетке (изгубљен децимални сепаратор); проверите децимални сепаратор табеле</source>
        <translation>broj pomnožen stepenom desetke (izgubljen decimalni separator); proverite decimalni separator tabele</translation>
    </message>
    <message>
        <source>датум или време уместо броја; увезите колону као текст</source>
        <translation>datum ili vreme umesto broja; uvezite kolonu kao tekst</translation>
    </message>
    <message>
        <source>UTF-8 прочитан као Windows-1251; сачувајте фајл као UTF-8</source>
        <translation>UTF-8 pročitan kao Windows-1251; sačuvajte fajl kao UTF-8</translation>
    </message>
    <message>
        <source>више децимала него што поље чува</source>
        <translation>više decimala nego što polje čuva</translation>
    </message>
    <message>
        <source>ред %1, %2 %3 биће уписано као %4</source>
        <translation>red %1, %2 %3 biće upisano kao %4</translation>
    </message>
    <message>
        <source>ред %1: „%2“ -&gt; „%3“</source>
        <translation>red %1: „%2“ -&gt; „%3“</translation>
    </message>
    <message>
        <source>%1 × колона „%2“: %3 (%4)
</source>
        <translation>%1 × kolona „%2“: %3 (%4)
</translation>
    </message>
    <message>
        <source>Без промета: %1 одељења</source>
        <translation>Bez prometa: %1 odeljenja</translation>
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
        <translation>Broj</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Бар-код</source>
        <translation>Bar-kod</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Porez</translation>
    </message>
    <message>
        <source>Количина</source>
        <translation>Količina</translation>
    </message>
    <message>
        <source>Одељење</source>
        <translation>Odeljenje</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>Unos u kasu</translation>
    </message>
    <message>
        <source>Брисање баркодова</source>
        <translation>Brisanje barkodova</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Traži</translation>
    </message>
    <message>
        <source>Artikli</source>
        <translation>Artikli</translation>
    </message>
</context>
<context>
    <name>vantro::ArticleTable</name>
    <message>
        <source>Број</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Бар-код</source>
        <translation>Bar-kod</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Porez</translation>
    </message>
    <message>
        <source>Количина</source>
        <translation>Količina</translation>
    </message>
    <message>
        <source>Одељење</source>
        <translation>Odeljenje</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Promet</translation>
    </message>
    <message>
        <source>Продато</source>
        <translation>Prodato</translation>
    </message>
    <message>
        <source>Забрана продаје</source>
        <translation>Zabrana prodaje</translation>
    </message>
    <message>
        <source>Јед.трансакција</source>
        <translation>Jed.transakcija</translation>
    </message>
    <message>
        <source>Цела количина</source>
        <translation>Cela količina</translation>
    </message>
    <message>
        <source>Ненегативна кол.</source>
        <translation>Nenegativna kol.</translation>
    </message>
</context>
<context>
    <name>vantro::ChainControls</name>
    <message>
        <source>Заустави</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Настави</source>
        <translation>Nastavi</translation>
    </message>
    <message>
        <source>Наставља заустављено читање или унос од реда где је стао</source>
        <translation>Nastavlja zaustavljeno čitanje ili unos od reda gde je stao</translation>
    </message>
    <message>
        <source>Табела није потпуна: ниједан ред није прочитан, наставак од реда %1</source>
        <translation>Tabela nije potpuna: nijedan red nije pročitan, nastavak od reda %1</translation>
    </message>
    <message>
        <source>Табела није потпуна: прочитани редови %1 од %2, наставак од реда %3</source>
        <translation>Tabela nije potpuna: pročitani redovi %1 od %2, nastavak od reda %3</translation>
    </message>
    <message>
        <source>Непотпуно: %1</source>
        <translation>Nepotpuno: %1</translation>
    </message>
    <message>
        <source>још %1</source>
        <translation>još %1</translation>
    </message>
    <message>
        <source>Зауставља читање или унос после размене која је у току (Esc)</source>
        <translation>Zaustavlja čitanje ili unos posle razmene koja je u toku (Esc)</translation>
    </message>
    <message>
        <source>ниједан ред</source>
        <translation>nijedan red</translation>
    </message>
</context>
<context>
    <name>vantro::ChangedUpload</name>
    <message>
        <source>ред %1, %2: %3 → %4
</source>
        <translation>red %1, %2: %3 → %4
</translation>
    </message>
    <message>
        <source>Редова за унос: %1 (%2 захтева, око %3 s на линији). Послати у касу?</source>
        <translation>Redova za unos: %1 (%2 zahteva, oko %3 s na liniji). Poslati u kasu?</translation>
    </message>
    <message>
        <source>Унос измена у касу</source>
        <translation>Unos izmena u kasu</translation>
    </message>
    <message>
        <source>Ови редови у каси нису какви су послати: %1</source>
        <translation>Ovi redovi u kasi nisu kakvi su poslati: %1</translation>
    </message>
    <message>
        <source>Пажња: %1 измена личи на штету табеларног програма (водеће нуле, децимални сепаратор, датуми, скуп знакова; види детаље).
</source>
        <translation>Pažnja: %1 izmena liči na štetu tabelarnog programa (vodeće nule, decimalni separator, datumi, skup znakova; vidi detalje).
</translation>
    </message>
    <message>
        <source>Упис поставља на нулу промет (%1) и продату количину (%2) ових редова у каси.
</source>
        <translation>Upis postavlja na nulu promet (%1) i prodatu količinu (%2) ovih redova u kasi.
</translation>
    </message>
    <message>
        <source>Унос измена отказан: ред %1, колона „%2“</source>
        <translation>Unos izmena otkazan: red %1, kolona „%2“</translation>
    </message>
</context>
<context>
    <name>vantro::DepartmentPage</name>
    <message>
        <source>Број</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Porez</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>Unos u kasu</translation>
    </message>
</context>
<context>
    <name>vantro::DepartmentTable</name>
    <message>
        <source>Број</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Порез</source>
        <translation>Porez</translation>
    </message>
    <message>
        <source>Промет</source>
        <translation>Promet</translation>
    </message>
    <message>
        <source>Продато</source>
        <translation>Prodato</translation>
    </message>
    <message>
        <source>Забрана продаје</source>
        <translation>Zabrana prodaje</translation>
    </message>
    <message>
        <source>Јед.трансакција</source>
        <translation>Jed.transakcija</translation>
    </message>
    <message>
        <source>Цела количина</source>
        <translation>Cela količina</translation>
    </message>
</context>
<context>
    <name>vantro::DesktopFit</name>
    <message>
        <source>Поље реда који се уписује у касу</source>
        <translation>Polje reda koji se upisuje u kasu</translation>
    </message>
    <message>
        <source>Отвара или затвара порт касе</source>
        <translation>Otvara ili zatvara port kase</translation>
    </message>
    <message>
        <source>Отвара или затвара порт бар-код читача</source>
        <translation>Otvara ili zatvara port bar-kod čitača</translation>
    </message>
    <message>
        <source>Затвара портове и завршава програм</source>
        <translation>Zatvara portove i završava program</translation>
    </message>
    <message>
        <source>Приказује табелу артикала</source>
        <translation>Prikazuje tabelu artikala</translation>
    </message>
    <message>
        <source>Приказује табелу одељења</source>
        <translation>Prikazuje tabelu odeljenja</translation>
    </message>
    <message>
        <source>Приказује табелу касира</source>
        <translation>Prikazuje tabelu kasira</translation>
    </message>
    <message>
        <source>Чита табелу из касе (Ctrl+R)</source>
        <translation>Čita tabelu iz kase (Ctrl+R)</translation>
    </message>
    <message>
        <source>Шаље целу табелу у касу (Ctrl+U)</source>
        <translation>Šalje celu tabelu u kasu (Ctrl+U)</translation>
    </message>
    <message>
        <source>Уписује ред из поља изнад табеле у касу</source>
        <translation>Upisuje red iz polja iznad tabele u kasu</translation>
    </message>
    <message>
        <source>Учитава табелу из датотеке (Ctrl+O)</source>
        <translation>Učitava tabelu iz datoteke (Ctrl+O)</translation>
    </message>
    <message>
        <source>Уписује табелу у датотеку (Ctrl+S)</source>
        <translation>Upisuje tabelu u datoteku (Ctrl+S)</translation>
    </message>
    <message>
        <source>Тражи артикал по бар-коду или називу (Ctrl+F)</source>
        <translation>Traži artikal po bar-kodu ili nazivu (Ctrl+F)</translation>
    </message>
    <message>
        <source>Приказује списак артикала за штампу (Ctrl+P)</source>
        <translation>Prikazuje spisak artikala za štampu (Ctrl+P)</translation>
    </message>
    <message>
        <source>Штампа</source>
        <translation>Štampa</translation>
    </message>
    <message>
        <source>Ћелија се мења двоструким кликом или куцањем</source>
        <translation>Ćelija se menja dvostrukim klikom ili kucanjem</translation>
    </message>
    <message>
        <source>Серијски порт на који је прикључена каса</source>
        <translation>Serijski port na koji je priključena kasa</translation>
    </message>
    <message>
        <source>Серијски порт бар-код читача</source>
        <translation>Serijski port bar-kod čitača</translation>
    </message>
    <message>
        <source>Стање</source>
        <translation>Stanje</translation>
    </message>
    <message>
        <source>Табела артикала</source>
        <translation>Tabela artikala</translation>
    </message>
    <message>
        <source>Табела одељења</source>
        <translation>Tabela odeljenja</translation>
    </message>
    <message>
        <source>Табела касира</source>
        <translation>Tabela kasira</translation>
    </message>
    <message>
        <source>Изабрани језик важи од следећег покретања програма.</source>
        <translation>Izabrani jezik važi od sledećeg pokretanja programa.</translation>
    </message>
    <message>
        <source>Језик (од следећег покретања)</source>
        <translation>Jezik (od sledećeg pokretanja)</translation>
    </message>
    <message>
        <source>Текст за претрагу</source>
        <translation>Tekst za pretragu</translation>
    </message>
    <message>
        <source>Бар-код или део назива артикла</source>
        <translation>Bar-kod ili deo naziva artikla</translation>
    </message>
    <message>
        <source>Шта се тражи</source>
        <translation>Šta se traži</translation>
    </message>
    <message>
        <source>Тражи следећи артикал који одговара</source>
        <translation>Traži sledeći artikal koji odgovara</translation>
    </message>
    <message>
        <source>Затвара поруку</source>
        <translation>Zatvara poruku</translation>
    </message>
    <message>
        <source>Одустаје</source>
        <translation>Odustaje</translation>
    </message>
    <message>
        <source>Завршава програм</source>
        <translation>Završava program</translation>
    </message>
    <message>
        <source>Шаље у касу само измењене редове (Ctrl+Shift+U)</source>
        <translation>Šalje u kasu samo izmenjene redove (Ctrl+Shift+U)</translation>
    </message>
    <message>
        <source>Брише баркодове свих артикала у каси (Ctrl+Shift+B)</source>
        <translation>Briše barkodove svih artikala u kasi (Ctrl+Shift+B)</translation>
    </message>
    <message>
        <source>Само за читање: попуњава се читањем из касе, из фајла или уписом реда изнад</source>
        <translation>Samo za čitanje: popunjava se čitanjem iz kase, iz fajla ili upisom reda iznad</translation>
    </message>
    <message>
        <source>Језик</source>
        <translation>Jezik</translation>
    </message>
    <message>
        <source>Језик прозора</source>
        <translation>Jezik prozora</translation>
    </message>
</context>
<context>
    <name>vantro::FileDialogs</name>
    <message>
        <source>Табеле (*.CSV *.csv)</source>
        <translation>Tabele (*.CSV *.csv)</translation>
    </message>
    <message>
        <source>Све датотеке (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Упис у фајл</source>
        <translation>Upis u fajl</translation>
    </message>
    <message>
        <source>Читање из фајла</source>
        <translation>Čitanje iz fajla</translation>
    </message>
    <message>
        <source>Фасцикла:</source>
        <translation>Fascikla:</translation>
    </message>
    <message>
        <source>Име датотеке:</source>
        <translation>Ime datoteke:</translation>
    </message>
    <message>
        <source>Врста датотеке:</source>
        <translation>Vrsta datoteke:</translation>
    </message>
    <message>
        <source>Упиши</source>
        <translation>Upiši</translation>
    </message>
    <message>
        <source>Отвори</source>
        <translation>Otvori</translation>
    </message>
    <message>
        <source>Откажи</source>
        <translation>Otkaži</translation>
    </message>
    <message>
        <source>Excel радна свеска (*.xlsx)</source>
        <translation>Excel radna sveska (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument табела (*.ods)</source>
        <translation>OpenDocument tabela (*.ods)</translation>
    </message>
    <message>
        <source>Колоне фајла</source>
        <translation>Kolone fajla</translation>
    </message>
    <message>
        <source>Фајл има колоне другог програма. Изаберите колону фајла за сваку колону табеле; колоне без избора остају какве су у табели.</source>
        <translation>Fajl ima kolone drugog programa. Izaberite kolonu fajla za svaku kolonu tabele; kolone bez izbora ostaju kakve su u tabeli.</translation>
    </message>
    <message>
        <source>Учитај</source>
        <translation>Učitaj</translation>
    </message>
</context>
<context>
    <name>vantro::HistoryStore</name>
    <message>
        <source>Ово није исправна адреса postgresql://</source>
        <translation>Ovo nije ispravna adresa postgresql://</translation>
    </message>
    <message>
        <source>Лозинка не иде у адресу: упишите је у ~/.pgpass, у датотеку услуге или у PGPASSFILE</source>
        <translation>Lozinka ne ide u adresu: upišite je u ~/.pgpass, u datoteku usluge ili u PGPASSFILE</translation>
    </message>
    <message>
        <source>Опција адресе „%1“ овде се не прима</source>
        <translation>Opcija adrese „%1“ ovde se ne prima</translation>
    </message>
    <message>
        <source>Вредност опције адресе „%1“ има знакове који се не примају</source>
        <translation>Vrednost opcije adrese „%1“ ima znakove koji se ne primaju</translation>
    </message>
    <message>
        <source>Адреса има знакове који се не примају</source>
        <translation>Adresa ima znakove koji se ne primaju</translation>
    </message>
    <message>
        <source>Управљачки програм базе %1 није инсталиран</source>
        <translation>Upravljački program baze %1 nije instaliran</translation>
    </message>
    <message>
        <source>Не може да се направи фасцикла %1</source>
        <translation>Ne može da se napravi fascikla %1</translation>
    </message>
    <message>
        <source>Историју је направило новије издање програма (шема %1)</source>
        <translation>Istoriju je napravilo novije izdanje programa (šema %1)</translation>
    </message>
    <message>
        <source>У историји нема догађаја %1</source>
        <translation>U istoriji nema događaja %1</translation>
    </message>
    <message>
        <source>Део програма за историју недостаје (%1)</source>
        <translation>Deo programa za istoriju nedostaje (%1)</translation>
    </message>
</context>
<context>
    <name>vantro::HistoryView</name>
    <message>
        <source>Историја касе</source>
        <translation>Istorija kase</translation>
    </message>
    <message>
        <source>Бр.</source>
        <translation>Br.</translation>
    </message>
    <message>
        <source>Време</source>
        <translation>Vreme</translation>
    </message>
    <message>
        <source>Каса</source>
        <translation>Kasa</translation>
    </message>
    <message>
        <source>Врста</source>
        <translation>Vrsta</translation>
    </message>
    <message>
        <source>Табела</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <source>Редова</source>
        <translation>Redova</translation>
    </message>
    <message>
        <source>Излаз</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Извоз у датотеку...</source>
        <translation>Izvoz u datoteku...</translation>
    </message>
    <message>
        <source>Промет за период</source>
        <translation>Promet za period</translation>
    </message>
    <message>
        <source>Од</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>до</source>
        <translation>do</translation>
    </message>
    <message>
        <source>Историја није доступна: %1</source>
        <translation>Istorija nije dostupna: %1</translation>
    </message>
    <message>
        <source>Промет артикала од %1 до %2</source>
        <translation>Promet artikala od %1 do %2</translation>
    </message>
    <message>
        <source>Историја не објашњава цео период (празнина: %1); тај део није урачунат.</source>
        <translation>Istorija ne objašnjava ceo period (praznina: %1); taj deo nije uračunat.</translation>
    </message>
</context>
<context>
    <name>vantro::OperatorTable</name>
    <message>
        <source>Број</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Назив</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Резервисано</source>
        <translation>Rezervisano</translation>
    </message>
</context>
<context>
    <name>vantro::PageServices</name>
    <message>
        <source>Да</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>Не</source>
        <translation>Ne</translation>
    </message>
</context>
<context>
    <name>vantro::ProbeDialog</name>
    <message>
        <source>Пронађи касу</source>
        <translation>Pronađi kasu</translation>
    </message>
    <message>
        <source>Адресе</source>
        <translation>Adrese</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Traži</translation>
    </message>
    <message>
        <source>Изабери</source>
        <translation>Izaberi</translation>
    </message>
    <message>
        <source>Затвори</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Адресе су бројеви од 0 до 255, као 1-10,15</source>
        <translation>Adrese su brojevi od 0 do 255, kao 1-10,15</translation>
    </message>
    <message>
        <source>Нема серијских портова</source>
        <translation>Nema serijskih portova</translation>
    </message>
    <message>
        <source>%1, адреса %2</source>
        <translation>%1, adresa %2</translation>
    </message>
    <message>
        <source>Заустави</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Ниједна каса се није јавила</source>
        <translation>Nijedna kasa se nije javila</translation>
    </message>
    <message>
        <source>Пронађено каса: %1</source>
        <translation>Pronađeno kasa: %1</translation>
    </message>
</context>
<context>
    <name>vantro::TDialog</name>
    <message>
        <source>У реду</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Отказ</source>
        <translation>Otkaz</translation>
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
        <translation>Otvori port</translation>
    </message>
    <message>
        <source>Затвори порт</source>
        <translation>Zatvori port</translation>
    </message>
    <message>
        <source>Параметризација Фискалне регистар касе &quot;Vantro&quot;</source>
        <translation>Parametrizacija Fiskalne registar kase &quot;Vantro&quot;</translation>
    </message>
    <message>
        <source>Комуникациони порт</source>
        <translation>Komunikacioni port</translation>
    </message>
    <message>
        <source>Порт бар-код читача</source>
        <translation>Port bar-kod čitača</translation>
    </message>
    <message>
        <source>Излаз</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>V3.4 Setup Kase Vantro - </source>
        <translation>V3.4 Setup Kase Vantro - </translation>
    </message>
    <message>
        <source>Пронађи касу</source>
        <translation>Pronađi kasu</translation>
    </message>
    <message>
        <source>Тражи касу на серијским портовима, на адресама које наведете</source>
        <translation>Traži kasu na serijskim portovima, na adresama koje navedete</translation>
    </message>
    <message>
        <source>Део програма %1 се не може учитати: %2</source>
        <translation>Deo programa %1 se ne može učitati: %2</translation>
    </message>
</context>
<context>
    <name>vantro::TablePage</name>
    <message>
        <source>Читање из касе</source>
        <translation>Čitanje iz kase</translation>
    </message>
    <message>
        <source>Унос у касу</source>
        <translation>Unos u kasu</translation>
    </message>
    <message>
        <source>Читање из фајла</source>
        <translation>Čitanje iz fajla</translation>
    </message>
    <message>
        <source>Упис у фајл</source>
        <translation>Upis u fajl</translation>
    </message>
    <message>
        <source>Унос измена у касу</source>
        <translation>Unos izmena u kasu</translation>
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
        <translation>Pretraživanje</translation>
    </message>
    <message>
        <source>BarKod</source>
        <translation>BarKod</translation>
    </message>
    <message>
        <source>Naziv</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Тражи</source>
        <translation>Traži</translation>
    </message>
</context>
<context>
    <name>vantro::TizvestajForm</name>
    <message>
        <source>Artikli</source>
        <translation>Artikli</translation>
    </message>
</context>
<context>
    <name>vantro::TrafficView</name>
    <message>
        <source>Саобраћај са касом</source>
        <translation>Saobraćaj sa kasom</translation>
    </message>
    <message>
        <source>Копирај</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>Сачувај...</source>
        <translation>Sačuvaj...</translation>
    </message>
    <message>
        <source>Обриши</source>
        <translation>Obriši</translation>
    </message>
    <message>
        <source>Оквира: %1</source>
        <translation>Okvira: %1</translation>
    </message>
</context>
<context>
    <name>vantro::TurnoverView</name>
    <message>
        <source>Промет артикала</source>
        <translation>Promet artikala</translation>
    </message>
    <message>
        <source>Сачувај PDF...</source>
        <translation>Sačuvaj PDF...</translation>
    </message>
    <message>
        <source>Укупно: %1, артикала са прометом: %2</source>
        <translation>Ukupno: %1, artikala sa prometom: %2</translation>
    </message>
</context>
<context>
    <name>vantro::WindowHistory</name>
    <message>
        <source>Пре уписа се промет ових редова чита из касе и чува у историји.</source>
        <translation>Pre upisa se promet ovih redova čita iz kase i čuva u istoriji.</translation>
    </message>
    <message>
        <source>Историја није уписана: %1</source>
        <translation>Istorija nije upisana: %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr_Latn" sourcelanguage="sr">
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
        <source>Читање из касе</source>
        <translation>Čitanje iz kase</translation>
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
    <message>
        <source>Читање из касе</source>
        <translation>Čitanje iz kase</translation>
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
        <source>Шаље у касу само измењене редове</source>
        <translation>Šalje u kasu samo izmenjene redove</translation>
    </message>
    <message>
        <source>Брише баркодове свих артикала у каси</source>
        <translation>Briše barkodove svih artikala u kasi</translation>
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
</context>
<context>
    <name>vantro::OperatorPage</name>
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
</TS>

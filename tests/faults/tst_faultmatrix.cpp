// Every chain against every way a register answers badly, end to end: QSerialPort on a
// pseudo-terminal to the simulator, short time-outs. Each case checks what the grid and the
// register hold, the message, the lock, and that the next exchange works; then the port going
// away in the middle of a transfer.

#include "faultbench.h"

#include "link/frame.h"
#include "sim/registermodel.h"
#include "support/gridrows.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>

using namespace vantro;
using faults::Bench;
using sim::RegisterModel;

namespace {

// Short enough to keep the matrix quick; far above a reply's time on an unpaced terminal.
constexpr int kTimeoutMs = 200;
// A reply that starts this long after its request comes after the time-out.
constexpr int kLateMs = 2 * kTimeoutMs;
// Bound of every wait for something that does happen.
constexpr int kWaitMs = 10000;
constexpr int kArticles = 4; // the article chains stop there
constexpr int kWrittenArticle = 57;

enum class Chain {
    ReadArticles,
    UploadArticles,
    WriteArticle,
    DeleteBarcodes,
    ReadDepartments,
    UploadDepartments,
    ReadOperators,
    WriteOperators
};
enum class Fault {
    Silent,
    Corrupt,
    Stray,
    Split,
    Double,
    Late,
    Apart,        // a second copy of the reply, delivered on its own a few ms later
    Unasked,      // before the reply, one of a code the chain never waits for at that point
    UnaskedShort, // before the reply, a record reply without its record
    Stale,        // a reply of an earlier run waits on the line when the port opens
};

// Whether the chain still runs to its end exactly as without the fault.
bool harmless(Fault fault)
{
    return fault != Fault::Silent && fault != Fault::Corrupt && fault != Fault::Stray;
}

// One request of a chain, in the order a fault-free run sends them.
struct Step
{
    quint8 command;
    int record;
};

QList<Step> plannedSteps(Chain chain)
{
    QList<Step> steps;
    switch (chain) {
    case Chain::ReadArticles:
        for (int a = 1; a <= kArticles; ++a)
            steps << Step{Cmd::ReadArticle, a} << Step{Cmd::ReadBarcode, a};
        break;
    case Chain::UploadArticles: // rows 2 and 4 carry no barcode
        steps << Step{Cmd::WriteArticle, 1} << Step{Cmd::WriteBarcode, 1}
              << Step{Cmd::WriteArticle, 2} << Step{Cmd::WriteArticle, 3}
              << Step{Cmd::WriteBarcode, 3} << Step{Cmd::WriteArticle, 4};
        break;
    case Chain::WriteArticle:
        steps << Step{Cmd::WriteArticle, kWrittenArticle}
              << Step{Cmd::WriteBarcode, kWrittenArticle};
        break;
    case Chain::DeleteBarcodes:
        steps << Step{Cmd::DeleteBarcodes, 0};
        break;
    case Chain::ReadDepartments:
    case Chain::UploadDepartments:
        for (int k = 1; k <= kDepartmentCount; ++k)
            steps << Step{
                chain == Chain::ReadDepartments ? Cmd::ReadDepartment : Cmd::WriteDepartment, k};
        break;
    case Chain::ReadOperators:
    case Chain::WriteOperators:
        for (int k = 1; k <= kOperatorCount; ++k)
            steps << Step{chain == Chain::ReadOperators ? Cmd::ReadOperator : Cmd::WriteOperator,
                          k};
        break;
    }
    return steps;
}

// --- What the register holds and what the grid shows --------------------------------------

// Articles 1..4 in the register for the read, each with the texts the grid shows for it
// (comma as the decimal separator): number, name, barcode, group, price, tax, quantity,
// department, turnover, sold, the four flags.
struct ShownArticle
{
    sim::Article article;
    QStringList cells;
};

const QList<ShownArticle>& registerArticles()
{
    static const QList<ShownArticle> list = [] {
        QList<ShownArticle> l;
        sim::Article a;
        a.name = QStringLiteral("Хлеб");
        a.price = 1250;
        a.quantity = 1500;
        a.group = 2;
        a.taxIndex = 2;
        a.department = 3;
        a.turnover = 12345;
        a.flags = 0x05;
        a.barcode = QStringLiteral("8600123456789"); // the register keeps twelve digits
        l << ShownArticle{a,
                          {"1", "Хлеб", "860012345678", "2", "12,5", "Д", "1,5", "3", "123,45", "0",
                           "1", "0", "1", "0"}};
        a = {};
        a.name = QStringLiteral("Млеко 1л");
        a.price = 8999;
        a.quantity = 10000;
        a.taxIndex = 3;
        a.sold = 2500;
        l << ShownArticle{a,
                          {"2", "Млеко 1л", "000000000000", "1", "89,99", "Ђ", "10", "0", "0",
                           "2,5", "0", "0", "0", "0"}};
        a = {};
        a.name = QStringLiteral("Шећер");
        a.price = 5;
        a.quantity = 1;
        a.group = 10;
        a.taxIndex = 8;
        a.department = 10;
        a.flags = 0x0F;
        a.sold = 1;
        a.barcode = QStringLiteral("123");
        l << ShownArticle{a,
                          {"3", "Шећер", "123", "10", "0,05", "К", "0,001", "10", "0", "0,001", "1",
                           "1", "1", "1"}};
        // Article 4 stays as the factory left it.
        l << ShownArticle{
            sim::Article{},
            {"4", "", "000000000000", "1", "0", "Д", "0", "0", "0", "0", "0", "0", "0", "0"}};
        return l;
    }();
    return list;
}

// Rows 1..4 of the article table for the upload: number, name, barcode, group, price, tax,
// quantity, department; and what the register is to hold for each.
struct UploadedArticle
{
    QStringList cells;
    sim::Article stored;
};

const QList<UploadedArticle>& uploadedArticles()
{
    static const QList<UploadedArticle> list = [] {
        QList<UploadedArticle> l;
        sim::Article a;
        a.name = QStringLiteral("Хлеб");
        a.price = 1250;
        a.quantity = 1500;
        a.group = 2;
        a.taxIndex = 2;
        a.department = 3;
        a.barcode = QStringLiteral("8600123456789");
        l << UploadedArticle{{"1", "Хлеб", "8600123456789", "2", "12,5", "Д", "1,5", "3"}, a};
        a = {};
        a.name = QStringLiteral("Со");
        a.price = 50;
        a.taxIndex = 0;
        l << UploadedArticle{{"2", "Со", "000000000000", "1", "0,5", "А", "0", "0"}, a};
        a = {};
        a.name = QStringLiteral("Шећер");
        a.price = 10000;
        a.quantity = 2000;
        a.group = 10;
        a.taxIndex = 8;
        a.department = 10;
        a.barcode = QStringLiteral("123");
        l << UploadedArticle{{"3", "Шећер", "123", "10", "100", "К", "2", "10"}, a};
        l << UploadedArticle{{"4", "", "000000000000", "1", "0", "Д", "0", "0"}, sim::Article{}};
        return l;
    }();
    return list;
}

sim::Article writtenArticle()
{
    sim::Article a;
    a.name = QStringLiteral("MLEKO");
    a.price = 8999;
    a.quantity = 10000;
    a.group = 3;
    a.taxIndex = 3;
    a.barcode = QStringLiteral("8600123456789");
    return a;
}

ArticleEditor writtenArticleEditor()
{
    ArticleEditor e;
    e.numberIndex = kWrittenArticle - 1;
    e.name = QStringLiteral("MLEKO");
    e.barcode = QStringLiteral("8600123456789");
    e.groupIndex = 2;
    e.price = QStringLiteral("89,99");
    e.taxIndex = 3;
    e.quantity = QStringLiteral("10");
    return e;
}

const QStringList kWrittenArticleCells = {"57", "MLEKO", "8600123456789", "3", "89,99", "Ђ",
                                          "10", "0"};

sim::Department shownDepartment(int k, QStringList* cells)
{
    sim::Department d;
    d.name = QStringLiteral("Одељење %1").arg(k);
    d.price = quint32(k * 100 + 5);
    d.group = k;
    d.taxIndex = k % 9;
    d.turnover = quint64(k) * 100;
    d.flags = quint8(k & 7);
    d.sold = quint32(k * 1000);
    static const QStringList letters = {"А", "Г", "Д", "Ђ", "Е", "Ж", "И", "J", "К"};
    const auto flag = [k](int bit) { return QString::number((k >> bit) & 1); };
    *cells = {QString::number(k),
              d.name,
              QStringLiteral("%1,05").arg(k),
              QString::number(k),
              letters.at(k % 9),
              QString::number(k),
              QString::number(k),
              flag(0),
              flag(1),
              flag(2)};
    return d;
}

// Department row k of the upload: number, name, price, group, tax; and what is to be stored.
sim::Department uploadedDepartment(int k, QStringList* cells)
{
    static const QStringList letters = {"А", "Г", "Д", "Ђ", "Е", "Ж", "И", "J", "К"};
    sim::Department d;
    d.name = QStringLiteral("Пиће %1").arg(k);
    d.price = quint32(k * 100 + 50);
    d.group = 11 - k;
    d.taxIndex = (k + 4) % 9;
    *cells = {QString::number(k), d.name, QStringLiteral("%1,5").arg(k), QString::number(11 - k),
              letters.at((k + 4) % 9)};
    return d;
}

sim::Operator shownOperator(int k, QStringList* cells)
{
    sim::Operator op;
    op.name = QStringLiteral("Касир %1").arg(k);
    op.code = QString::number(10000000 + k);
    op.reserved = quint16(k);
    *cells = {QString::number(k), op.name, op.code, QString::number(k)};
    return op;
}

// Operator row k of the write: number, name, code, reserved (never sent).
sim::Operator writtenOperator(int k, QStringList* cells)
{
    sim::Operator op;
    op.name = QStringLiteral("Пера %1").arg(k);
    op.code = QStringLiteral("12%1").arg(k);
    *cells = {QString::number(k), op.name, op.code, QStringLiteral("77")};
    return op;
}

// What the register holds before a chain: other contents than the chain writes, so that each
// record the chain stores shows.
void fillRegister(RegisterModel& model, Chain chain)
{
    QStringList ignored;
    for (int a = 1; a <= kArticles; ++a) {
        if (chain == Chain::ReadArticles) {
            if (!registerArticles().at(a - 1).article.name.isEmpty())
                model.setArticle(a, registerArticles().at(a - 1).article);
            continue;
        }
        sim::Article old;
        old.name = QStringLiteral("Старо %1").arg(a);
        old.barcode = QStringLiteral("999%1").arg(a);
        model.setArticle(a, old);
    }
    sim::Article old;
    old.name = QStringLiteral("Старо 57");
    old.barcode = QStringLiteral("5757");
    model.setArticle(kWrittenArticle, old);
    for (int k = 1; k <= kDepartmentCount; ++k) {
        sim::Department d = shownDepartment(k, &ignored);
        if (chain != Chain::ReadDepartments)
            d.name = QStringLiteral("Старо %1").arg(k);
        model.setDepartment(k, d);
    }
    for (int k = 1; k <= kOperatorCount; ++k) {
        sim::Operator op = shownOperator(k, &ignored);
        if (chain != Chain::ReadOperators)
            op.name = QStringLiteral("Старо %1").arg(k);
        model.setOperator(k, op);
    }
}

// The tables as the user left them before the chain; the reads clear them first.
void fillTables(Bench& bench)
{
    for (int r = 1; r <= kArticles; ++r) {
        const QStringList& cells = uploadedArticles().at(r - 1).cells;
        for (int c = 1; c < cells.size(); ++c)
            bench.articles.setCell(c, r, cells.at(c));
    }
    bench.articles.setCell(ArticleColumn::Turnover, 1, QStringLiteral("старо"));
    QStringList cells;
    for (int k = 1; k <= kDepartmentCount; ++k) {
        uploadedDepartment(k, &cells);
        for (int c = 1; c < cells.size(); ++c)
            bench.departments.setCell(c, k, cells.at(c));
        bench.departments.setCell(DepartmentColumn::Sold, k, QStringLiteral("старо"));
    }
    for (int k = 1; k <= kOperatorCount; ++k) {
        writtenOperator(k, &cells);
        for (int c = 1; c < cells.size(); ++c)
            bench.operators.setCell(c, k, cells.at(c));
    }
    bench.articleEditor = writtenArticleEditor();
}

// The register after the first `processed` requests of the chain have reached it.
RegisterModel expectedRegister(const RegisterModel& before, Chain chain, int processed)
{
    RegisterModel model = before;
    RegisterModel fresh;
    QStringList ignored;
    const QList<Step> steps = plannedSteps(chain);
    for (int i = 0; i < qMin(processed, int(steps.size())); ++i) {
        const Step& s = steps.at(i);
        switch (s.command) {
        case Cmd::WriteArticle:
        case Cmd::WriteBarcode:
            fresh.setArticle(s.record, s.record == kWrittenArticle
                                           ? writtenArticle()
                                           : uploadedArticles().at(s.record - 1).stored);
            if (s.command == Cmd::WriteArticle)
                model.setArticleRecord(s.record, fresh.articleRecord(s.record));
            else
                model.setBarcode(s.record, fresh.barcode(s.record));
            break;
        case Cmd::DeleteBarcodes:
            model.deleteBarcodes();
            break;
        case Cmd::WriteDepartment:
            model.setDepartment(s.record, uploadedDepartment(s.record, &ignored));
            break;
        case Cmd::WriteOperator:
            model.setOperator(s.record, writtenOperator(s.record, &ignored));
            break;
        default: // reads change nothing
            break;
        }
    }
    return model;
}

// The first record in which two register memories differ, or empty.
QString modelMismatch(const RegisterModel& got, const RegisterModel& want)
{
    const auto differ = [](const char* what, int n, const QByteArray& a, const QByteArray& b) {
        return QStringLiteral("%1 %2: register holds %3, expected %4")
            .arg(QLatin1String(what))
            .arg(n)
            .arg(QString::fromLatin1(a.toHex(' ')), QString::fromLatin1(b.toHex(' ')));
    };
    for (int n = 1; n <= sim::Layout::ArticleCount; ++n) {
        if (got.articleRecord(n) != want.articleRecord(n))
            return differ("article", n, got.articleRecord(n), want.articleRecord(n));
        if (got.barcode(n) != want.barcode(n))
            return differ("barcode", n, got.barcode(n), want.barcode(n));
    }
    for (int n = 1; n <= sim::Layout::DepartmentCount; ++n) {
        if (got.departmentRecord(n) != want.departmentRecord(n))
            return differ("department", n, got.departmentRecord(n), want.departmentRecord(n));
    }
    for (int n = 1; n <= sim::Layout::OperatorCount; ++n) {
        if (got.operatorRecord(n) != want.operatorRecord(n))
            return differ("operator", n, got.operatorRecord(n), want.operatorRecord(n));
    }
    return {};
}

QStringList clearedRow(const TextGrid& grid, int row)
{
    QStringList cells(grid.columns());
    cells[0] = QString::number(row);
    return cells;
}

// Compares the table the chain works on with what it should show once `handled` replies have
// been handled; the first mismatch, or empty.
QString gridMismatch(const Bench& bench, Chain chain, int handled)
{
    const QList<Step> steps = plannedSteps(chain);
    QList<std::pair<int, QStringList>> expected; // row, cells (a prefix of the columns)
    const TextGrid* grid = nullptr;
    QStringList cells;
    // Every row of a department or operator table: a read shows the register's rows it has
    // handled and clears the rest; a write leaves each row as the user filled it.
    const auto smallTable = [&](const TextGrid& table, int rows, auto rowCellsOf, bool read) {
        grid = &table;
        for (int k = 1; k <= rows; ++k) {
            rowCellsOf(k, &cells);
            expected.append({k, !read || k <= handled ? cells : clearedRow(table, k)});
        }
    };
    switch (chain) {
    case Chain::ReadArticles: {
        grid = &bench.articles;
        for (int r : {1, 2, 3, 4, 5, 2100})
            expected.append({r, clearedRow(*grid, r)});
        for (int i = 0; i < handled; ++i) {
            const Step& s = steps.at(i);
            QStringList& row = expected[s.record - 1].second;
            const QStringList& shown = registerArticles().at(s.record - 1).cells;
            for (int c = 0; c < shown.size(); ++c) {
                if ((c == ArticleColumn::Barcode) == (s.command == Cmd::ReadBarcode))
                    row[c] = shown.at(c);
            }
        }
        break;
    }
    case Chain::UploadArticles:
    case Chain::WriteArticle:
    case Chain::DeleteBarcodes:
        grid = &bench.articles;
        for (int r = 1; r <= kArticles; ++r)
            expected.append({r, uploadedArticles().at(r - 1).cells});
        expected.append({kWrittenArticle,
                         handled >= 1 && chain == Chain::WriteArticle
                             ? kWrittenArticleCells
                             : QStringList{"57", "", "000000000000", "1", "0", "Д", "0", "0"}});
        break;
    case Chain::ReadDepartments:
        smallTable(bench.departments, kDepartmentCount, shownDepartment, true);
        break;
    case Chain::UploadDepartments:
        smallTable(bench.departments, kDepartmentCount, uploadedDepartment, false);
        break;
    case Chain::ReadOperators:
        smallTable(bench.operators, kOperatorCount, shownOperator, true);
        break;
    case Chain::WriteOperators:
        smallTable(bench.operators, kOperatorCount, writtenOperator, false);
        break;
    }
    for (const auto& [row, want] : expected) {
        const QStringList got = rowCells(*grid, row, int(want.size()));
        if (got != want) {
            return QStringLiteral("row %1: got [%2], want [%3]")
                .arg(row)
                .arg(got.join(u'|'), want.join(u'|'));
        }
    }
    return {};
}

// What differs between the chains, one row each.
struct ChainCase
{
    Chain chain;
    const char* name;
    // The request whose reply goes wrong: mid-chain, on a record or on a barcode.
    int frame;
    // The status line once the chain is through.
    QStringView done;
    // A reply code the chain's requests never wait for: a read meets a write's
    // acknowledgement, a write a record reply.
    quint8 foreignCode;
    // The record reply of the chain's own table.
    quint8 recordCode;
    void (*start)(Bench&);
};

const ChainCase kChains[] = {
    {Chain::ReadArticles, "article read", 4, u"Завршено читање артикала из касе", Cmd::WriteArticle,
     Cmd::ReadArticle, [](Bench& b) { b.articleExchanges.BtnReadArtikliClick(); }},
    {Chain::UploadArticles, "article upload", 5, u"Завршен масован унос артикала.",
     Cmd::ReadArticle, Cmd::ReadArticle, [](Bench& b) { b.articleExchanges.BtnAMasUnosClick(); }},
    {Chain::WriteArticle, "article write", 2, u"Артикал успешно убачен", Cmd::ReadArticle,
     Cmd::ReadArticle, [](Bench& b) { b.articleExchanges.BtnWriteArtikliClick(); }},
    {Chain::DeleteBarcodes, "barcode deletion", 1, u"Обрисани баркодови", Cmd::ReadArticle,
     Cmd::ReadArticle, [](Bench& b) { b.articleExchanges.btnBrisanjeClick(); }},
    {Chain::ReadDepartments, "department read", 6, u"Завршено читање одељења.",
     Cmd::WriteDepartment, Cmd::ReadDepartment,
     [](Bench& b) { b.departmentExchanges.BtnRPodOClick(); }},
    {Chain::UploadDepartments, "department upload", 4, u"Завршен масован унос одељења.",
     Cmd::ReadDepartment, Cmd::ReadDepartment,
     [](Bench& b) { b.departmentExchanges.BtnOMasUnosClick(); }},
    {Chain::ReadOperators, "operator read", 3, u"Завршено читање оператера.", Cmd::WriteOperator,
     Cmd::ReadOperator, [](Bench& b) { b.operatorExchanges.BtnKReadClick(); }},
    {Chain::WriteOperators, "operator write", 5, u"Завршен упис оператера.", Cmd::ReadOperator,
     Cmd::ReadOperator, [](Bench& b) { b.operatorExchanges.BtnKWriteClick(); }},
};

const ChainCase& chainCase(Chain chain)
{
    const auto found = std::find_if(std::begin(kChains), std::end(kChains),
                                    [chain](const ChainCase& c) { return c.chain == chain; });
    Q_ASSERT(found != std::end(kChains));
    return *found;
}

QString doneText(Chain chain)
{
    return chainCase(chain).done.toString();
}

void startChain(Bench& bench, Chain chain)
{
    chainCase(chain).start(bench);
}

sim::Faults faultsFor(Fault fault, Chain chain, int frame)
{
    sim::Faults f;
    switch (fault) {
    case Fault::Silent:
        f.silentAfter = frame - 1;
        break;
    case Fault::Corrupt:
        f.corruptReply = frame;
        break;
    case Fault::Stray:
        f.strayBeforeReply = frame;
        break;
    case Fault::Split:
        f.splitReplies = true;
        break;
    case Fault::Double:
        f.doubleReply = frame;
        break;
    case Fault::Late:  // switched on when the frame goes out
    case Fault::Stale: // left on the line before the port opens
        break;
    case Fault::Apart:
        f.duplicateApart = frame;
        break;
    case Fault::Unasked:
        f.unaskedCode = chainCase(chain).foreignCode;
        f.unaskedBeforeReply = frame;
        break;
    case Fault::UnaskedShort:
        f.unaskedCode = chainCase(chain).recordCode;
        f.unaskedBeforeReply = frame;
        f.unaskedDataBytes = 0;
        break;
    }
    return f;
}

// Counts the ends of every exchange of the bench: completions and stops.
struct ChainEnds
{
    explicit ChainEnds(Bench& bench)
    {
        for (TableExchanges* exchanges : std::initializer_list<TableExchanges*>{
                 &bench.articleExchanges, &bench.departmentExchanges, &bench.operatorExchanges}) {
            QObject::connect(exchanges, &TableExchanges::finished, &bench.link,
                             [this] { ++finished; });
            QObject::connect(exchanges, &TableExchanges::stopped, &bench.link,
                             [this] { ++stopped; });
        }
    }
    int finished = 0;
    int stopped = 0;
};

using Dialogs = QList<QPair<QString, QString>>;
const Dialogs kNoAnswerOnce = {{Titles::Error, Texts::NoAnswer}};

QString describe(const Dialogs& dialogs)
{
    QStringList out;
    for (const auto& [title, text] : dialogs)
        out << title + u'/' + text;
    return out.join(QStringLiteral("; "));
}

// The register vanishes while the tool waits for the reply to this frame.
constexpr int kPortLossFrame = 5;

} // namespace

Q_DECLARE_METATYPE(Chain)
Q_DECLARE_METATYPE(Fault)

class FaultMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    void chainMeetsFault_data();
    void chainMeetsFault();
    void vanishingPortStopsChainAndOpensAgain_data();
    void vanishingPortStopsChainAndOpensAgain();
};

void FaultMatrixTest::chainMeetsFault_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("frame"); // the request whose reply goes wrong

    const struct
    {
        const char* name;
        Fault fault;
    } kinds[] = {
        {"silent from frame %1", Fault::Silent},
        {"reply %1 corrupted", Fault::Corrupt},
        {"stray byte before reply %1", Fault::Stray},
        {"every reply split", Fault::Split},
        {"reply %1 twice in one delivery", Fault::Double},
        {"reply %1 after the time-out", Fault::Late},
        {"reply %1 again, apart", Fault::Apart},
        {"unasked reply of another code before reply %1", Fault::Unasked},
        {"record reply without data before reply %1", Fault::UnaskedShort},
        {"reply of an earlier run on the line", Fault::Stale},
    };
    for (const ChainCase& c : kChains) {
        for (const auto& k : kinds) {
            QString fault = QString::fromLatin1(k.name);
            if (fault.contains(QLatin1String("%1")))
                fault = fault.arg(c.frame);
            const QString name = QStringLiteral("%1, %2").arg(QLatin1String(c.name), fault);
            QTest::newRow(qPrintable(name)) << c.chain << k.fault << c.frame;
        }
    }
}

void FaultMatrixTest::chainMeetsFault()
{
    QFETCH(Chain, chain);
    QFETCH(Fault, fault);
    QFETCH(int, frame);

    Bench bench(kTimeoutMs);
    const QString plugged = bench.plugRegister();
    QVERIFY2(plugged.isEmpty(), qPrintable(plugged));
    fillRegister(bench.simulator.model(), chain);
    fillTables(bench);
    bench.articleExchanges.setLastArticle(kArticles);
    const RegisterModel before = bench.simulator.model();
    if (fault == Fault::Stale)
        QVERIFY(bench.pty->leaveInInput(buildFrame(1, chainCase(chain).recordCode,
                                                   recordNumberData(1) + QByteArray(40, '\1'))));
    QVERIFY2(bench.link.openPort(bench.registerPort()),
             qPrintable(describe(bench.notifier.dialogs)));

    bench.simulator.setFaults(faultsFor(fault, chain, frame));
    QSignalSpy sent(&bench.link, &RegisterLink::frameSent);
    QSignalSpy noAnswer(&bench.link, &RegisterLink::noAnswer);
    QSignalSpy lockChanges(&bench.link, &RegisterLink::navigationEnabledChanged);
    ChainEnds ends(bench);
    if (fault == Fault::Late) {
        // Only that frame's reply is late: the register answers promptly again once the tool
        // has given up waiting for it.
        QObject::connect(&bench.link, &RegisterLink::frameSent, &bench.link,
                         [&, count = 0]() mutable {
                             if (++count == frame) {
                                 sim::Faults late;
                                 late.lateMs = kLateMs;
                                 bench.simulator.setFaults(late);
                             }
                         });
        QObject::connect(&bench.link, &RegisterLink::noAnswer, &bench.link,
                         [&] { bench.simulator.setFaults({}); });
    }

    const QList<Step> steps = plannedSteps(chain);
    const int all = int(steps.size());
    startChain(bench, chain);

    // A reply that answers nothing changes nothing: the chain runs as without it.
    if (harmless(fault)) {
        if (fault == Fault::Late) {
            QVERIFY(noAnswer.wait(kWaitMs));
            // The tool has given up: unlocked, buffer empty, the message shown once.
            QCOMPARE(ends.finished, 0);
            QVERIFY(bench.link.navigationEnabled());
            QCOMPARE(bench.link.rxBuffer().count(), 0);
            QCOMPARE(bench.notifier.dialogs, kNoAnswerOnce);
            QCOMPARE(sent.size(), frame);
        }
        // The reply is still handled and the chain goes on to its end.
        QTRY_COMPARE_WITH_TIMEOUT(ends.finished, 1, kWaitMs);
        QCOMPARE(ends.stopped, 0);
        QCOMPARE(sent.size(), all);
        QCOMPARE(bench.notifier.dialogs, fault == Fault::Late ? kNoAnswerOnce : Dialogs{});
        // The time-out clears the status line; the barcode acknowledgement of a single write
        // writes none of its own, so that one stays empty.
        const bool cleared = fault == Fault::Late && chain == Chain::WriteArticle && frame == 2;
        QCOMPARE(bench.notifier.status, cleared ? QString() : doneText(chain));
        QVERIFY(!bench.link.awaitingReply());
        QVERIFY(!bench.link.timerActive());
        const QString grid = gridMismatch(bench, chain, all);
        QVERIFY2(grid.isEmpty(), qPrintable(grid));
        // A copy of an acknowledgement answers the next request, so the chain may end before
        // the register has taken its last request: the register is given the time to.
        const RegisterModel wanted = expectedRegister(before, chain, all);
        QTRY_VERIFY_WITH_TIMEOUT(modelMismatch(bench.simulator.model(), wanted).isEmpty(), kWaitMs);
    } else {
        QVERIFY(noAnswer.wait(kWaitMs));
        // No reply to frame N was accepted; the chain stands where it was.
        QCOMPARE(ends.finished, 0);
        QCOMPARE(ends.stopped, 0);
        QCOMPARE(sent.size(), frame);
        QCOMPARE(bench.notifier.dialogs, kNoAnswerOnce);
        QVERIFY2(bench.notifier.errors.isEmpty(), qPrintable(bench.notifier.errors.join(u'\n')));
        QCOMPARE(bench.notifier.status, QString());
        QVERIFY(bench.link.navigationEnabled());
        QVERIFY(bench.link.awaitingReply()); // stays set until the next request
        QVERIFY(!bench.link.timerActive());
        QCOMPARE(bench.link.rxBuffer().count(), 0);
        if (chain != Chain::WriteArticle && chain != Chain::DeleteBarcodes)
            QCOMPARE(bench.link.CurrentIndex, steps.at(frame - 1).record);
        const QString grid = gridMismatch(bench, chain, frame - 1);
        QVERIFY2(grid.isEmpty(), qPrintable(grid));
        // The register took request N even though its reply went wrong.
        QTRY_COMPARE_WITH_TIMEOUT(bench.simulator.framesReceived(), frame, kWaitMs);
        const QString held =
            modelMismatch(bench.simulator.model(), expectedRegister(before, chain, frame));
        QVERIFY2(held.isEmpty(), qPrintable(held));
    }
    if (chain == Chain::DeleteBarcodes)
        QCOMPARE(lockChanges.size(), 0); // sent without the lock

    // The register behaves again: the same chain runs through from its start.
    bench.simulator.setFaults({});
    bench.notifier.clear();
    const int finishedBefore = ends.finished;
    sent.clear();
    startChain(bench, chain);
    QTRY_COMPARE_WITH_TIMEOUT(ends.finished, finishedBefore + 1, kWaitMs);
    QCOMPARE(ends.stopped, 0);
    QCOMPARE(sent.size(), all);
    QCOMPARE(bench.notifier.dialogs, Dialogs{});
    QCOMPARE(bench.notifier.status, doneText(chain));
    QVERIFY(bench.link.navigationEnabled());
    QVERIFY(!bench.link.awaitingReply());
    QCOMPARE(bench.link.rxBuffer().count(), 0);
    const QString grid = gridMismatch(bench, chain, all);
    QVERIFY2(grid.isEmpty(), qPrintable(grid));
    const RegisterModel wanted = expectedRegister(before, chain, all);
    QTRY_VERIFY_WITH_TIMEOUT(modelMismatch(bench.simulator.model(), wanted).isEmpty(), kWaitMs);
}

void FaultMatrixTest::vanishingPortStopsChainAndOpensAgain_data()
{
    QTest::addColumn<bool>("killProgram");
    QTest::newRow("pseudo-terminal master closed") << false;
    QTest::newRow("simulator program killed") << true;
}

void FaultMatrixTest::vanishingPortStopsChainAndOpensAgain()
{
    QFETCH(bool, killProgram);
    // A long time-out: only the port's own failure can end the wait.
    constexpr int kLongTimeoutMs = 1000;
    Bench bench(kLongTimeoutMs);
    bench.articleExchanges.setLastArticle(kArticles);
    fillTables(bench);

    QProcess program;
    QString port;
    sim::Faults silent;
    silent.silentAfter = kPortLossFrame - 1;
    if (killProgram) {
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(VANTRO_SIM),
                      {QStringLiteral("--quiet"), QStringLiteral("--silent-after"),
                       QString::number(kPortLossFrame - 1)});
        QVERIFY(program.waitForStarted(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), kWaitMs);
        port = QString::fromLocal8Bit(program.readLine()).trimmed();
    } else {
        const QString plugged = bench.plugRegister();
        QVERIFY2(plugged.isEmpty(), qPrintable(plugged));
        bench.simulator.setFaults(silent);
        port = bench.registerPort();
    }
    QVERIFY2(bench.link.openPort(port), qPrintable(describe(bench.notifier.dialogs)));

    QSignalSpy sent(&bench.link, &RegisterLink::frameSent);
    QSignalSpy failed(&bench.link, &RegisterLink::portFailed);
    QSignalSpy noAnswer(&bench.link, &RegisterLink::noAnswer);
    ChainEnds ends(bench);
    bench.articleExchanges.BtnReadArtikliClick();
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), kPortLossFrame, kWaitMs);
    QVERIFY(bench.link.awaitingReply());
    QVERIFY(!bench.link.navigationEnabled());

    if (killProgram) {
        program.kill();
        QVERIFY(program.waitForFinished(kWaitMs));
    } else {
        bench.unplugRegister();
    }
    QVERIFY(failed.wait(kWaitMs));

    // Reported once, in words naming the port; the link is free and closed, the chain over.
    QCOMPARE(failed.size(), 1);
    const QString error = failed.at(0).at(0).toString();
    QCOMPARE(error, QStringLiteral("Serial port %1: the device is gone (unplugged, or closed at "
                                   "the other end)")
                        .arg(port));
    QCOMPARE(bench.notifier.dialogs, (Dialogs{{Titles::Error, error}}));
    QVERIFY(!bench.link.linkOpen());
    QVERIFY(!bench.port.isOpen());
    QVERIFY(bench.link.navigationEnabled());
    QVERIFY(!bench.link.awaitingReply());
    QVERIFY(!bench.link.timerActive());
    QCOMPARE(bench.link.rxBuffer().count(), 0);
    QCOMPARE(ends.finished + ends.stopped, 0);
    // The articles read whole before the port went keep the register's (factory) contents; the
    // rest only show their numbers.
    const QStringList emptyArticle = registerArticles().at(3).cells;
    for (int r = 1; r <= 5; ++r) {
        QStringList want = clearedRow(bench.articles, r);
        if (r <= (kPortLossFrame - 1) / 2) {
            want = emptyArticle;
            want[0] = QString::number(r);
        }
        QCOMPARE(rowCells(bench.articles, r), want);
    }
    // Nothing more: no request, and no time-out message after the port's own.
    QVERIFY(!noAnswer.wait(kLongTimeoutMs + kTimeoutMs));
    QCOMPARE(sent.size(), kPortLossFrame);
    QCOMPARE(bench.notifier.dialogs.size(), 1);

    // A register on the line again: the port opens and the read runs through.
    bench.simulator.setFaults({});
    const QString plugged = bench.plugRegister();
    QVERIFY2(plugged.isEmpty(), qPrintable(plugged));
    QVERIFY2(bench.link.openPort(bench.registerPort()),
             qPrintable(describe(bench.notifier.dialogs)));
    bench.articleExchanges.BtnReadArtikliClick();
    QTRY_COMPARE_WITH_TIMEOUT(ends.finished, 1, kWaitMs);
    QCOMPARE(bench.notifier.dialogs.size(), 1);
    QCOMPARE(bench.notifier.status, doneText(Chain::ReadArticles));
    for (int r = 1; r <= kArticles; ++r) {
        QStringList want = emptyArticle;
        want[0] = QString::number(r);
        QCOMPARE(rowCells(bench.articles, r), want);
    }
}

QTEST_GUILESS_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"

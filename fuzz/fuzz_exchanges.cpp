// Reply assembly and dispatch with every exchange's real handler live on the registered tables
// (the article table with 8 rows): whatever the register sends, in whatever pieces, while any
// chain runs, nothing crashes, RxBuffer keeps to its 256 bytes and every frame the tool sends is
// well formed.
//
// Input:
//   byte 0  the operation started first (value % 9: article read, write, upload, barcode
//           deletion, department read, write, upload, operator read, write);
//   byte 1  the last article of the article chains: 1 + (value % 4), or the last row when bit 7
//           is set;
//   byte 2  seed that picks the cell and editor texts (from a list of awkward ones);
//   byte 3  k, the count of chunk controls that follow (low three bits); bit 3 asks for the
//           time left after every chunk, as the window's progress bar does;
//   k bytes chunk controls, used in turn: low six bits + 1 is the chunk size; after the chunk,
//           bit 6 alone lets time pass (the reply time-out fires), bit 7 alone presses the
//           operation's button again, both break the line and open it again;
//   rest    the bytes from the register, one chunk per received event.

#include "fuzzsupport.h"

#include "articles/articleexchanges.h"
#include "departments/departmenttable.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "tables/tablelist.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace vantro;
using namespace vantro::fuzz;

namespace {

// Texts a user or a file could leave in a cell or an editor field.
const QStringList kTexts = {QString(),
                            QStringLiteral("0"),
                            QStringLiteral("1"),
                            QStringLiteral("10"),
                            QStringLiteral("11"),
                            QStringLiteral("-1"),
                            QStringLiteral("12,5"),
                            QStringLiteral("1,2,3"),
                            QStringLiteral("42949672,96"),
                            QStringLiteral("99999999999"),
                            QStringLiteral("abc"),
                            QStringLiteral("Д"),
                            QStringLiteral("J"),
                            QStringLiteral("Ј"),
                            QStringLiteral(" 2 "),
                            QStringLiteral("8600123456789"),
                            QStringLiteral("000000000000"),
                            QStringLiteral("12345678901234"),
                            QStringLiteral("Ђурђевак шљива"),
                            QStringLiteral("\""),
                            QStringLiteral("65536"),
                            QStringLiteral("2100"),
                            QStringLiteral("2101")};
const int kIndexes[] = {-1, 0, 1, 2, 8, 9, 10, 11, 2099, 2100};

// A small generator so that one byte picks every text of an input.
class Picker
{
public:
    explicit Picker(quint8 seed) : m_state(seed * 2654435761u + 1) {}
    quint32 next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return m_state >> 16;
    }
    const QString& text() { return kTexts.at(int(next() % quint32(kTexts.size()))); }
    int index() { return kIndexes[next() % (sizeof kIndexes / sizeof kIndexes[0])]; }

private:
    quint32 m_state;
};

// The rows of the small tables: the article table's 2100 rows would make every input clear and
// restore them all, a hundred runs a second; the chains, handlers and records are the same.
constexpr int kShortRows = 8;

std::unique_ptr<TextGrid> smallTable(const TableEntry& entry)
{
    return entry.makeShortTable ? entry.makeShortTable(kShortRows) : entry.makeTable();
}

// A table and a pristine copy of it; restoring copies back only the rows that changed.
struct TrackedTable
{
    explicit TrackedTable(const TableEntry& entry)
        : table(smallTable(entry)), pristine(smallTable(entry))
    {
        QObject::connect(table.get(), &QAbstractItemModel::dataChanged, table.get(),
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             first = qMin(first, from.row() + 1);
                             last = qMax(last, to.row() + 1);
                         });
    }
    void restore()
    {
        const int to = qMin(last, table->rows());
        table->beginBulkChange();
        for (int r = first; r <= to; ++r)
            for (int c = 0; c < table->columns(); ++c)
                table->setCell(c, r, pristine->cell(c, r));
        table->endBulkChange();
        first = table->rows() + 1;
        last = 0;
    }
    std::unique_ptr<TextGrid> table;
    std::unique_ptr<TextGrid> pristine;
    int first = 1;
    int last = 0;
};

// The operations the first byte picks: every table's in list order, each table's in this order.
constexpr TableOp kOps[] = {TableOp::Read, TableOp::Write, TableOp::Upload,
                            TableOp::DeleteBarcodes};

struct Harness
{
    Harness() : link(&port, &notifier, tableReplyCodes(), 0)
    {
        link.setDeviceAddress(QStringLiteral("1"));
        for (const TableEntry& entry : tableList()) {
            auto& tracked = tables.emplace_back(std::make_unique<TrackedTable>(entry));
            ExchangeOptions options;
            options.decimalSeparator = QStringLiteral(",");
            if (entry.id == TableId::Articles)
                options.editor = std::function<ArticleEditor()>([this] { return articleEditor; });
            if (entry.id == TableId::Departments)
                options.editor =
                    std::function<DepartmentEditor()>([this] { return departmentEditor; });
            exchanges.push_back(entry.makeExchanges(&link, tracked->table.get(), options));
            for (const TableOp op : kOps) {
                const bool has =
                    std::any_of(entry.commands.begin(), entry.commands.end(),
                                [op](const TableCommand& command) { return command.op == op; });
                if (has)
                    operations.push_back({exchanges.back().get(), op});
            }
        }
        articleExchanges = static_cast<ArticleExchanges*>(exchanges.front().get());
        check(link.openPort(QStringLiteral("fuzz")));
    }

    // Every input starts from the same state: link idle, tables as at start-up.
    void reset(Picker& pick)
    {
        link.AcceptReply();
        link.ResetRxBuffer();
        link.UnlockNavigation();
        link.CurrentIndex = 1;
        link.MassUpload = false;
        if (!port.isOpen())
            check(link.openPort(QStringLiteral("fuzz")));
        QCoreApplication::processEvents(); // a time-out left over from the last input
        for (const auto& tracked : tables)
            tracked->restore();
        port.clearWritten();

        // One change of each whole table, not one signal a cell: the same cells, far cheaper.
        for (const auto& tracked : tables)
            tracked->table->beginBulkChange();
        for (int r = 1; r <= 4; ++r) {
            for (const auto& tracked : tables) {
                for (int c = 1; c < tracked->table->columns(); ++c)
                    tracked->table->setCell(c, r, pick.text());
            }
        }
        TextGrid& departments = *tables[1]->table;
        departments.setCell(0, 3 + int(pick.next() % 3), pick.text());
        // The whole table's signal marks every row; since restore() only rows 1 to 5 changed.
        for (const auto& tracked : tables) {
            tracked->table->endBulkChange();
            tracked->first = 1;
            tracked->last = 5;
        }
        articleEditor = {pick.index(), pick.text(),  pick.text(), pick.index(),
                         pick.text(),  pick.index(), pick.text(), pick.index()};
        departmentEditor = {pick.index(), pick.text(), pick.text(), pick.index(), pick.index()};
    }

    void press(int operation)
    {
        const auto& [x, op] = operations[std::size_t(operation) % operations.size()];
        check(x->start(op));
    }
    TableExchanges* exchangesOf(int operation) const
    {
        return operations[std::size_t(operation) % operations.size()].first;
    }

    // Every request is one correct frame of a known command.
    void checkWritten()
    {
        for (const QByteArray& frame : port.written()) {
            check(frame.size() >= Frame::Overhead && frame.size() <= Frame::RequestBufferSize);
            const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
            check(bytes[0] == Frame::Start1 && bytes[1] == Frame::Start2 && bytes[2] == 1);
            check(link.replyCodes().contains(bytes[3]));
            check(frame.size() == bytes[4] + Frame::Overhead);
            check(CRC1(frame) == bytes[frame.size() - 1]);
        }
        port.clearWritten();
    }

    FakeSerialLine port;
    SilentNotifier notifier;
    RegisterLink link;
    ArticleEditor articleEditor;
    DepartmentEditor departmentEditor;
    std::vector<std::unique_ptr<TrackedTable>> tables;
    std::vector<std::unique_ptr<TableExchanges>> exchanges;
    std::vector<std::pair<TableExchanges*, TableOp>> operations;
    ArticleExchanges* articleExchanges = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start<Harness>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    Harness& h = harness<Harness>();
    Picker pick(data[2]);
    h.reset(pick);
    const int operation = data[0] % int(h.operations.size());
    h.articleExchanges->setLastArticle(data[1] & 0x80 ? kArticleCount : 1 + data[1] % 4);
    const std::size_t k = data[3] & 0x07;
    const bool asksTimeLeft = data[3] & 0x08;
    if (size < 4 + k)
        return 0;
    const std::uint8_t* controls = data + 4;
    const char* stream = reinterpret_cast<const char*>(data + 4 + k);
    const std::size_t length = size - 4 - k;

    h.press(operation);
    h.checkWritten();
    std::size_t pos = 0;
    for (std::size_t chunk = 0; pos < length; ++chunk) {
        const std::uint8_t control = k == 0 ? 0x3F : controls[chunk % k];
        const std::size_t take = std::min<std::size_t>((control & 0x3F) + 1, length - pos);
        h.port.inject(QByteArray(stream + pos, qsizetype(take)));
        pos += take;
        check(h.link.rxBuffer().count() <= RxBuffer::Capacity);
        check(h.link.CurrentIndex >= 1);
        if (asksTimeLeft) {
            const RecordChain* chain = h.exchangesOf(operation)->rowChain();
            const double left = chain ? chain->secondsLeft() : 0.0;
            check(qIsFinite(left) && left >= 0.0);
        }
        switch (control & 0xC0) {
        case 0x40: {
            // A time-out that was running fires and empties the buffer.
            const bool armed = h.link.timerActive();
            QCoreApplication::processEvents();
            check(!h.link.timerActive());
            check(!armed || h.link.rxBuffer().count() == 0);
            break;
        }
        case 0x80:
            h.press(operation);
            break;
        case 0xC0:
            h.port.breakLine(QStringLiteral("gone"));
            check(!h.link.linkOpen() && !h.link.timerActive() && h.link.navigationEnabled());
            check(h.link.openPort(QStringLiteral("fuzz")));
            break;
        default:
            break;
        }
        h.checkWritten();
    }
    return 0;
}

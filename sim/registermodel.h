#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantro::sim {

// Sizes of the register's memory and of its records as they travel in frames.
namespace Layout {
constexpr int ArticleCount = 2100;
constexpr int DepartmentCount = 10;
constexpr int OperatorCount = 8;
constexpr int ArticleSize = 41;     // data of 0x16 replies and 0x46 requests
constexpr int BarcodeSize = 6;      // packed decimal, as in 0x4E requests
constexpr int BarcodeWriteSize = 8; // number and barcode: data of 0x4E requests
constexpr int DepartmentSize = 36;  // data of 0x17 replies and 0x47 requests
constexpr int OperatorSize = 20;    // data of 0x1A replies and 0x4A requests
constexpr int EmptyArticleTax = 2;
} // namespace Layout

// Field values of a record (article, department, operator), for filling and checking the
// memory without byte offsets. Plain values.
struct Article
{
    QString name;         // at most 18 characters survive
    quint32 price = 0;    // hundredths
    quint32 quantity = 0; // thousandths
    int group = 1;        // 1..10 (the wire holds group - 1)
    int taxIndex = 2;     // index into the nine tax letters
    int department = 0;   // 0..10
    quint64 turnover = 0; // hundredths, 40 bits
    quint8 flags = 0;     // bits 0-3: the four sale flags
    quint32 sold = 0;     // thousandths
    QString barcode;      // digits; the empty text is stored as six zero bytes
};

struct Department
{
    QString name;      // at most 18 characters survive
    quint32 price = 0; // hundredths
    int group = 1;     // 1..10 (the wire holds group - 1)
    int taxIndex = 0;
    quint64 turnover = 0; // hundredths, 40 bits
    quint8 flags = 0;     // bits 0-2
    quint32 sold = 0;     // thousandths
};

struct Operator
{
    QString name; // at most 12 characters survive
    QString code; // up to 8 digits
    quint16 reserved = 0;
};

// The register's memory in wire form: every record holds exactly the bytes a write stored, so
// a read returns what was written, byte for byte. Numbers are 1-based. Owned by the simulator
// (or a test) and lives as long as it.
class RegisterModel
{
public:
    RegisterModel();

    // Back to the memory of a register fresh from the factory: every article the empty
    // article record, every barcode six zero bytes, departments and operators only numbered.
    void reset();

    static bool isArticle(int number) { return number >= 1 && number <= Layout::ArticleCount; }
    static bool isDepartment(int number)
    {
        return number >= 1 && number <= Layout::DepartmentCount;
    }
    static bool isOperator(int number) { return number >= 1 && number <= Layout::OperatorCount; }

    // The initial form of each record.
    static QByteArray emptyArticleRecord(int number);
    static QByteArray emptyBarcode();
    static QByteArray emptyDepartmentRecord(int number);
    static QByteArray emptyOperatorRecord(int number);

    // Wire records. Getters give the empty form for a number out of range; setters store
    // nothing for one and return false. A record of another size is cut or padded with zero
    // bytes to the record's size.
    QByteArray articleRecord(int number) const;
    bool setArticleRecord(int number, const QByteArray& record);
    QByteArray barcode(int number) const;
    bool setBarcode(int number, const QByteArray& sixBytes);
    QByteArray departmentRecord(int number) const;
    bool setDepartmentRecord(int number, const QByteArray& record);
    QByteArray operatorRecord(int number) const;
    bool setOperatorRecord(int number, const QByteArray& record);

    // What the barcode deletion command does: every barcode becomes six zero bytes.
    void deleteBarcodes();

    // Field-level access. Names go through the register character set; the barcode of an
    // article is stored packed, so it reads back as digits only (twelve at most).
    bool setArticle(int number, const Article& article);
    Article article(int number) const;
    bool setDepartment(int number, const Department& department);
    Department department(int number) const;
    bool setOperator(int number, const Operator& op);
    Operator operatorAt(int number) const;

    // The memory as a small versioned text file; only records that differ from the initial
    // memory are written. Loading replaces the memory only when the whole file is sound; a
    // failure says why, and leaves the memory unchanged.
    Status save(const QString& path) const;
    Status load(const QString& path);
    QByteArray serialize() const;
    Status deserialize(const QByteArray& text);

    bool operator==(const RegisterModel& other) const;

private:
    struct Uninitialised
    {
    };
    explicit RegisterModel(Uninitialised) {}

    std::vector<QByteArray> m_articles;
    std::vector<QByteArray> m_barcodes;
    std::vector<QByteArray> m_departments;
    std::vector<QByteArray> m_operators;
};

// Fills the memory with the demonstration shop: a few dozen articles with Cyrillic names,
// barcodes, prices, turnover and sale flags, ten departments and eight operators.
void fillDemo(RegisterModel& model);

} // namespace vantro::sim

/*
 * Fills a register's memory with a fixed demonstration shop: three constant tables describe
 * articles, departments and operators, and one function copies them row by row into records and
 * hands these to the model. The tables hold only master data; sold quantities, turnover and flags
 * are computed from record numbers and prices, with no clock or chance involved. Articles state
 * their own number, while departments and operators are numbered from 1 by their place in the
 * table, so inserting or moving a row there renumbers what follows.
 */
#include "sim/registermodel.h"

namespace vantro::sim {

namespace {

struct DemoArticle
{
    // The record the article is stored under; the sold quantity and most flags are derived from it
    // too.
    int number;
    const char* name;
    quint32 price;    // hundredths
    quint32 quantity; // thousandths
    int group;
    int taxIndex;
    // Place of the department in kDepartments, counted from 1. Article 36 has 0, which matches no
    // row there.
    int department;
    // Digits as text; empty in articles 15 and 36, which have no barcode.
    const char* barcode;
};

// A small corner shop. Tax index 3 (Ђ) is the general rate, 2 (Д) the reduced one.
constexpr DemoArticle kArticles[] = {
    {1, "МЛЕКО 2,8% 1Л", 13999, 120000, 2, 2, 2, "860000100001"},
    {2, "ХЛЕБ БЕЛИ 500Г", 6500, 40000, 1, 2, 1, "860000100002"},
    {3, "ЈОГУРТ 1,5Л", 18999, 36000, 2, 2, 2, "860000100003"},
    {4, "ЂЕВРЕК", 4000, 25000, 1, 2, 1, "860000100004"},
    {5, "КИФЛА", 3000, 60000, 1, 2, 1, "860000100005"},
    {6, "БУРЕК СА СИРОМ", 18000, 15000, 1, 3, 1, "860000100006"},
    {7, "ПАВЛАКА 20%", 11999, 24000, 2, 2, 2, "860000100007"},
    {8, "СИР ЗЛАТАР", 89999, 8500, 2, 2, 2, "860000100008"},
    {9, "КАЈМАК", 65000, 5250, 2, 2, 2, "860000100009"},
    {10, "ЈАЈА 10 КОМ", 24999, 30000, 2, 2, 2, "860000100010"},
    {11, "ЈАБУКЕ", 11999, 55750, 3, 2, 3, "860000100011"},
    {12, "КРОМПИР", 7999, 120500, 3, 2, 3, "860000100012"},
    {13, "ПАРАДАЈЗ", 19999, 18250, 3, 2, 3, "860000100013"},
    {14, "ЛУК ЦРНИ", 8999, 40000, 3, 2, 3, "860000100014"},
    {15, "ПАПРИКА ЖУТА", 22999, 12000, 3, 2, 3, ""},
    {16, "ЋЕВАПЧИЋИ 500Г", 54999, 10000, 4, 3, 4, "860000100016"},
    {17, "ПИЛЕЋЕ БЕЛО МЕСО", 79999, 14600, 4, 3, 4, "860000100017"},
    {18, "СЛАНИНА", 99999, 6000, 4, 3, 4, "860000100018"},
    {19, "ЧАЈНА КОБАСИЦА", 129999, 4200, 4, 3, 4, "860000100019"},
    {20, "ВОДА 1,5Л", 6999, 96000, 5, 3, 5, "860000100020"},
    {21, "СОК ОД ЈАБУКЕ 1Л", 17999, 48000, 5, 3, 5, "860000100021"},
    {22, "ПИВО ЈЕЛЕН 0,5Л", 11999, 72000, 5, 3, 5, "860000100022"},
    {23, "КАФА МЛЕВЕНА 200Г", 32999, 20000, 5, 3, 5, "860000100023"},
    {24, "ЧОКОЛАДА 100Г", 15999, 40000, 6, 3, 6, "860000100024"},
    {25, "ШЕЋЕР 1КГ", 11999, 50000, 6, 3, 6, "860000100025"},
    {26, "БРАШНО Т-400 1КГ", 8999, 45000, 6, 2, 6, "860000100026"},
    {27, "ЗАЧИН ВЕГЕТА", 19999, 16000, 6, 3, 6, "860000100027"},
    {28, "ЏЕМ ОД ШЉИВА", 27999, 12000, 6, 3, 6, "860000100028"},
    {29, "ДЕТЕРЏЕНТ 1Л", 29999, 18000, 7, 3, 7, "860000100029"},
    {30, "САПУН", 9999, 30000, 7, 3, 7, "860000100030"},
    {31, "ШАМПОН ЗА КОСУ", 34999, 12000, 8, 3, 8, "860000100031"},
    {32, "ПАСТА ЗА ЗУБЕ", 24999, 14000, 8, 3, 8, "860000100032"},
    {33, "ЦИГАРЕТЕ", 40000, 100000, 9, 3, 9, "860000100033"},
    {34, "ШИБИЦЕ", 2000, 80000, 9, 3, 9, "860000100034"},
    {35, "НОВИНЕ", 7000, 20000, 10, 0, 10, "860000100035"},
    {36, "КЕСА", 500, 500000, 10, 3, 0, ""},
};

struct DemoDepartment
{
    const char* name;
    quint32 price;
    int group;
    int taxIndex;
};

// Keep the order: the department column of the articles relies on it, so that bread, with
// department 1, falls under the first row.
constexpr DemoDepartment kDepartments[] = {
    {"ПЕКАРА", 0, 1, 2},        {"МЛЕЧНИ ПРОИЗВОДИ", 0, 2, 2},
    {"ВОЋЕ И ПОВРЋЕ", 0, 3, 2}, {"МЕСАРА", 0, 4, 3},
    {"ПИЋА", 0, 5, 3},          {"СЛАТКИШИ И ЗАЧИНИ", 0, 6, 3},
    {"ХЕМИЈА", 0, 7, 3},        {"КОЗМЕТИКА", 0, 8, 3},
    {"ДУВАН", 0, 9, 3},         {"ОСТАЛО", 10000, 10, 3},
};

struct DemoOperator
{
    const char* name;
    // Digits as text, of differing length: four to eight in this table.
    const char* code;
};

constexpr DemoOperator kOperators[] = {
    {"МИЛИЦА", "1111"}, {"ЈОВАН", "2222"},  {"ЂОРЂЕ", "3333"},     {"ЉИЉАНА", "4444"},
    {"ЊЕГОШ", "5555"},  {"ЖЕЉКО", "66666"}, {"ЋИРИЛО", "7777777"}, {"ШЕФ", "12345678"},
};

} // namespace

void fillDemo(RegisterModel& model)
{
    // Whatever the model held before goes first, so records outside the tables do not survive from
    // an earlier memory.
    model.reset();
    for (const DemoArticle& d : kArticles) {
        Article a;
        a.name = QString::fromUtf8(d.name);
        a.price = d.price;
        a.quantity = d.quantity;
        a.group = d.group;
        a.taxIndex = d.taxIndex;
        a.department = d.department;
        a.barcode = QString::fromLatin1(d.barcode);
        // Some trade, so that reading brings back turnover, sold quantities and flags.
        a.sold = quint32(d.number % 7) * 1500;
        // Thousandths times hundredths, divided by 1000, gives hundredths, rounded down: article 1
        // has sold 1500 at 13999, which makes 20998. The product is formed in 64 bits.
        a.turnover = quint64(a.sold) * a.price / 1000;
        // The conditions add up: article 30 is a multiple of both 5 and 6 and gets 0x05; article
        // 18, a multiple of 6 in department 4, gets 0x0C.
        a.flags = quint8(d.number % 5 == 0 ? 0x01 : 0) | quint8(d.number % 6 == 0 ? 0x04 : 0) |
                  quint8(d.department == 4 ? 0x08 : 0) | quint8(d.number == 33 ? 0x02 : 0);
        model.setArticle(d.number, a);
    }
    int number = 1;
    for (const DemoDepartment& d : kDepartments) {
        Department dep;
        dep.name = QString::fromUtf8(d.name);
        dep.price = d.price;
        dep.group = d.group;
        dep.taxIndex = d.taxIndex;
        // Made up from the number alone, not summed from the articles: department 2 gets 246912.
        dep.turnover = quint64(number) * 123456;
        dep.sold = quint32(number) * 2750;
        dep.flags = quint8(number == 9 ? 0x03 : (number == 3 ? 0x04 : 0));
        model.setDepartment(number++, dep);
    }
    // Operators have their own numbering, again from 1.
    number = 1;
    for (const DemoOperator& d : kOperators) {
        Operator op;
        op.name = QString::fromUtf8(d.name);
        op.code = QString::fromLatin1(d.code);
        model.setOperator(number++, op);
    }
}

} // namespace vantro::sim

/*
 * Checks the department and operator tables on their own, with no register or exchange: their
 * starting contents, which cells accept edits, and whether they behave as proper Qt models. Two
 * ways of addressing meet here. cell() and setCell() take column, then row, with the headers in
 * row 0 and data from row 1, while index() takes row, then column, and counts data rows from 0. So
 * index(7, c) and cell(c, 8) are the same cell.
 */
#include "departments/departmenttable.h"
#include "operators/operatortable.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace vantro;

class DepartmentTablesTest : public QObject
{
    Q_OBJECT
private slots:
    void modelsPassModelTester();
    void departmentTableStartsWithHeadersAndNumbers();
    void departmentTableIsNotEditable();
    void operatorTableStartsWithHeadersAndNumbers();
    void operatorColumnsOneToThreeEditableWithoutLimit();
};

void DepartmentTablesTest::modelsPassModelTester()
{
    DepartmentTable departments;
    OperatorTable operators;
    // Attached before the changes below, since a tester checks the model again on the signals it
    // sends; in QtTest mode an inconsistency fails the test.
    QAbstractItemModelTester a(&departments,
                               QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester b(&operators, QAbstractItemModelTester::FailureReportingMode::QtTest);
    departments.setCell(DepartmentColumn::Name, 4, QStringLiteral("Пиће"));
    departments.ObrisiGrid();
    operators.setData(operators.index(2, OperatorColumn::Code), QStringLiteral("123"));
    operators.ObrisiGrid();
}

void DepartmentTablesTest::departmentTableStartsWithHeadersAndNumbers()
{
    DepartmentTable table;
    // rows() leaves out the header row: rows 1 to 10 hold data and row 0 the headers.
    QCOMPARE(table.rows(), 10);
    QCOMPARE(table.columns(), 10);
    const QStringList headers = {"Број",         "Назив",           "Цена",
                                 "Група",        "Порез",           "Промет",
                                 "Продато",      "Забрана продаје", "Јед.трансакција",
                                 "Цела количина"};
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(table.cell(c, 0), headers[c]);
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(table.cell(DepartmentColumn::Number, r), QString::number(r));
        // Starts at 1 because column 0 already holds the row numbers.
        for (int c = 1; c < table.columns(); ++c)
            QVERIFY(table.cell(c, r).isEmpty());
    }
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(DepartmentTable::columnWidths(),
             (QList<int>{64, 140, 80, 56, 54, 58, 64, 71, 82, 76}));
}

void DepartmentTablesTest::departmentTableIsNotEditable()
{
    DepartmentTable table;
    for (int c = 0; c < table.columns(); ++c) {
        const QModelIndex i = table.index(0, c);
        // Both are checked because flags() only tells a view what to offer; setData() can be
        // called without it and must refuse by itself. setCell() remains the way to fill this
        // table.
        QVERIFY(!(table.flags(i) & Qt::ItemIsEditable));
        QVERIFY(!table.setData(i, QStringLiteral("x")));
    }
    QCOMPARE(table.cell(DepartmentColumn::Number, 1), QStringLiteral("1"));
    QVERIFY(table.cell(DepartmentColumn::Name, 1).isEmpty());
}

void DepartmentTablesTest::operatorTableStartsWithHeadersAndNumbers()
{
    OperatorTable table;
    QCOMPARE(table.rows(), 8);
    QCOMPARE(table.columns(), 4);
    QCOMPARE(table.cell(0, 0), QStringLiteral("Број"));
    QCOMPARE(table.cell(1, 0), QStringLiteral("Назив"));
    QCOMPARE(table.cell(2, 0), QStringLiteral("Код"));
    QCOMPARE(table.cell(3, 0), QStringLiteral("Резервисано"));
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(table.cell(OperatorColumn::Number, r), QString::number(r));
        for (int c = 1; c < table.columns(); ++c)
            QVERIFY(table.cell(c, r).isEmpty());
    }
    QCOMPARE(OperatorTable::columnWidths(), (QList<int>{64, 108, 89, 92}));
}

void DepartmentTablesTest::operatorColumnsOneToThreeEditableWithoutLimit()
{
    OperatorTable table;
    QVERIFY(!(table.flags(table.index(0, OperatorColumn::Number)) & Qt::ItemIsEditable));
    // Row index 0 is operator 1, whose number is checked again at the end to show that the refused
    // edit changed nothing.
    QVERIFY(!table.setData(table.index(0, OperatorColumn::Number), QStringLiteral("9")));
    // 36 characters with letters in it, too long for a name and no valid code: the table takes any
    // text as it is, and fitting it to the register is left to the write.
    const QString longText = QStringLiteral("Милица Петровић-Јовановић 1234567890");
    for (int c : {OperatorColumn::Name, OperatorColumn::Code, OperatorColumn::Reserved}) {
        QVERIFY(table.flags(table.index(7, c)) & Qt::ItemIsEditable);
        QVERIFY(table.setData(table.index(7, c), longText));
        QCOMPARE(table.cell(c, 8), longText);
    }
    QCOMPARE(table.cell(OperatorColumn::Number, 1), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(DepartmentTablesTest)
#include "tst_departmenttables.moc"

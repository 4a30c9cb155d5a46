#pragma once

#include "link/portlist.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QLabel;

namespace vantro {

class RegisterProbe;

// "Пронађи касу": searches the system's ports (and a network port the register box names) at
// a list of addresses for a register, shows what answered as it is found, and hands the chosen
// port and address back. Reads only; owns the search while it runs. Lives with the main window.
class ProbeDialog : public QDialog
{
    Q_OBJECT
public:
    using Lister = std::function<QList<SerialPortEntry>()>;

    ProbeDialog(Lister lister, QWidget* parent = nullptr);
    ~ProbeDialog() override;

    // Before it is shown: the address list's first text, and the port the register box names,
    // tried first, before the system's.
    void prepare(const QString& address, const QString& extraPort);
    void startSearch();
    void stopSearch();
    bool searching() const;
    // The reply time-out of each question; tests make it short.
    void setReplyTimeout(int ms) { m_timeoutMs = ms; }

    QLineEdit* addresses() const { return m_addresses; }
    QListWidget* results() const { return m_results; }
    QProgressBar* progress() const { return m_progress; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* chooseButton() const { return m_choose; }
    QLabel* state() const { return m_state; }

signals:
    // The user chose a register that answered.
    void chosen(const QString& port, int address);
    // A search has ended, found something or not, or was stopped.
    void searchFinished();

protected:
    void reject() override;

private:
    void onFinished();
    void choose();

    Lister m_lister;
    QString m_extraPort;
    int m_timeoutMs = 0;
    std::unique_ptr<RegisterProbe> m_probe;
    QLineEdit* m_addresses = nullptr;
    QPushButton* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_state = nullptr;
    QListWidget* m_results = nullptr;
    QPushButton* m_choose = nullptr;
};

} // namespace vantro

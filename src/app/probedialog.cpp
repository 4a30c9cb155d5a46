/*
 * Runs a search over every pair of port and address and lets the user pick one that answered.
 * startSearch gathers the ports and addresses and gives them to a new RegisterProbe, whose signals
 * then move the progress bar, add rows to the list and put the controls back at the end. Whether a
 * search runs is asked of the probe itself, not kept in a flag. Choosing and closing both stop a
 * running search first.
 */
#include "probedialog.h"

#include "probe/registerprobe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

namespace {

// Each result row carries its port and address as data, so choosing one does not depend on the
// translated text it shows.
constexpr int kPortRole = Qt::UserRole;
constexpr int kAddressRole = Qt::UserRole + 1;

} // namespace

ProbeDialog::ProbeDialog(Lister lister, QWidget* parent)
    : QDialog(parent), m_lister(std::move(lister)), m_timeoutMs(RegisterProbe::replyTimeoutMs())
{
    setObjectName(QStringLiteral("ProbeDialog"));
    setWindowTitle(tr("Пронађи касу"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_addresses = new QLineEdit(this);
    m_addresses->setObjectName(QStringLiteral("ProbeAddresses"));
    m_addresses->setPlaceholderText(QStringLiteral("1-10,15"));
    form->addRow(tr("Адресе"), m_addresses);
    layout->addLayout(form);
    m_search = new QPushButton(tr("Тражи"), this);
    m_search->setObjectName(QStringLiteral("ProbeSearch"));
    layout->addWidget(m_search);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProbeProgress"));
    m_progress->setFormat(QStringLiteral("%v / %m"));
    layout->addWidget(m_progress);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("ProbeState"));
    layout->addWidget(m_state);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("ProbeResults"));
    layout->addWidget(m_results);
    auto* buttons = new QDialogButtonBox(this);
    m_choose = buttons->addButton(tr("Изабери"), QDialogButtonBox::AcceptRole);
    m_choose->setObjectName(QStringLiteral("ProbeChoose"));
    // Follows the list's current row from here on: clearing the list makes the row -1 and disables
    // the button again.
    m_choose->setEnabled(false);
    buttons->addButton(tr("Затвори"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    resize(360, 320);

    // One button both starts and stops; the probe's state decides which, not the caption.
    connect(m_search, &QPushButton::clicked, this, [this] {
        if (searching())
            stopSearch();
        else
            startSearch();
    });
    connect(m_results, &QListWidget::currentRowChanged, this,
            [this](int row) { m_choose->setEnabled(row >= 0); });
    connect(m_results, &QListWidget::itemDoubleClicked, this, &ProbeDialog::choose);
    // Goes to choose() and not straight to accept(), so that the choice is announced before the
    // dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &ProbeDialog::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProbeDialog::reject);
}

// Defined here because the unique_ptr needs the complete RegisterProbe to delete it, and the
// header only declares that class.
ProbeDialog::~ProbeDialog() = default;

// During a search the address text is left alone, since it is what is being searched; the extra
// port is taken anyway and serves the next search.
void ProbeDialog::prepare(const QString& address, const QString& extraPort)
{
    if (!searching())
        m_addresses->setText(address);
    m_extraPort = extraPort;
}

bool ProbeDialog::searching() const
{
    return m_probe && m_probe->running();
}

void ProbeDialog::startSearch()
{
    // A list that cannot be read ends the call before anything is cleared, so the earlier results
    // stay.
    const std::optional<QList<int>> addresses = parseAddressList(m_addresses->text());
    if (!addresses) {
        m_state->setText(tr("Адресе су бројеви од 0 до 255, као 1-10,15"));
        return;
    }
    // The box's own port first: a typed device or network name is the likeliest.
    QStringList ports;
    if (!m_extraPort.isEmpty())
        ports << m_extraPort;
    // The ports are listed anew for each search. A name already taken, the extra port's included,
    // is not asked twice.
    for (const SerialPortEntry& entry : m_lister()) {
        if (!ports.contains(entry.name))
            ports << entry.name;
    }
    m_results->clear();
    m_choose->setEnabled(false);
    if (ports.isEmpty()) {
        m_state->setText(tr("Нема серијских портова"));
        return;
    }
    // Replaces, and so destroys, the probe of the search before.
    m_probe = std::make_unique<RegisterProbe>(ports, *addresses);
    m_probe->setReplyTimeout(m_timeoutMs);
    const int total = int(ports.size() * addresses->size());
    m_progress->setRange(0, total);
    m_progress->setValue(0);
    connect(m_probe.get(), &RegisterProbe::asking, this,
            [this, total](const QString& port, int address, int left) {
                // With 2 ports and 11 addresses the total is 22: `left` at 21 puts the bar at 0,
                // `left` at 0 puts it at 21, and onFinished fills the last step.
                m_progress->setValue(total - left - 1);
                m_state->setText(tr("%1, адреса %2").arg(port).arg(address));
            });
    connect(m_probe.get(), &RegisterProbe::found, this, [this](const QString& port, int address) {
        auto* item = new QListWidgetItem(tr("%1, адреса %2").arg(port).arg(address), m_results);
        item->setData(kPortRole, port);
        item->setData(kAddressRole, address);
        // The first find becomes the current row, which enables the choose button; later finds do
        // not move the user's selection.
        if (m_results->currentRow() < 0)
            m_results->setCurrentRow(0);
    });
    connect(m_probe.get(), &RegisterProbe::finished, this, &ProbeDialog::onFinished);
    m_search->setText(tr("Заустави"));
    m_addresses->setEnabled(false);
    // Started last, with the signals connected and the controls switched, so that even an
    // immediate finish would be seen and its reset of the controls would stand.
    m_probe->start();
}

// Only asks the probe to stop; the caption and the address field are put back in onFinished.
void ProbeDialog::stopSearch()
{
    if (searching())
        m_probe->stop();
}

void ProbeDialog::onFinished()
{
    m_search->setText(tr("Тражи"));
    m_addresses->setEnabled(true);
    // The bar is filled even when the search was cut short; the count below is then of what had
    // been found by that time.
    m_progress->setValue(m_progress->maximum());
    m_state->setText(m_results->count() == 0 ? tr("Ниједна каса се није јавила")
                                             : tr("Пронађено каса: %1").arg(m_results->count()));
    emit searchFinished();
}

void ProbeDialog::choose()
{
    const QListWidgetItem* item = m_results->currentItem();
    if (!item)
        return;
    // Stopping does not clear the list here, so `item` can still be read afterwards.
    stopSearch();
    emit chosen(item->data(kPortRole).toString(), item->data(kAddressRole).toInt());
    accept();
}

// Escape and the window's close button come here too, so no way of dismissing the dialog leaves
// the search running.
void ProbeDialog::reject()
{
    stopSearch();
    QDialog::reject();
}

} // namespace vantro

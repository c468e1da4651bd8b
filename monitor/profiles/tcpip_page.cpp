#include "profiles/tcpip_page.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QTimer>

#include "base/message_box.h"
#include "ui/accessibility.h"
#include "ui/skin.h"

namespace monitor {
namespace {

// Both tables are read with the same panel index: panel 1, the subnet mask, goes to 112, 306 and
// panel 3 to 316, 273. A new address kind needs an entry in each.
constexpr int kAddressPanelLefts[kAddressCount] = {112, 112, 112, 316, 316};
constexpr int kAddressPanelTops[kAddressCount] = {273, 306, 340, 273, 306};

void ShowError(const std::string &message)
{
    ShowMessage(QString::fromStdString(message), kIpErrorCaption, MessageIcon::Warning);
}

// Hands back two widgets: the panel as the result and the picture inside it through the reference.
// The panel is the picture's parent, so hiding or moving the panel takes the picture along.
QFrame *PicturePanel(QWidget *form, const char *name, ImageButton *&picture, const char *pictureName)
{
    auto *panel = new QFrame(form);
    panel->setObjectName(name);
    picture = new ImageButton(pictureName, panel);
    panel->hide();
    return panel;
}

} // namespace

TcpIpPage::TcpIpPage(QWidget *form, FormControls &c, WLAN_Profile_Ex &workProfile)
    : QObject(form),
      c_(c),
      work_(workProfile)
{
    Rdb_DHCP = new QRadioButton(form);
    Rdb_DHCP->setObjectName("Rdb_DHCP");
    Rdb_StaticIP = new QRadioButton(form);
    Rdb_StaticIP->setObjectName("Rdb_StaticIP");
    auto *group = new QButtonGroup(this);
    group->addButton(Rdb_DHCP);
    group->addButton(Rdb_StaticIP);
    Pal_DHCP = PicturePanel(form, "Pal_DHCP", Img_DHCP, "Img_DHCP");
    Pal_StaticIP = PicturePanel(form, "Pal_StaticIP", Img_StaticIP, "Img_StaticIP");
    for (QWidget *w : std::initializer_list<QWidget *>{Rdb_DHCP, Rdb_StaticIP})
        w->hide();
    access::PairRadioWithPicture(Rdb_DHCP, Img_DHCP);
    access::PairRadioWithPicture(Rdb_StaticIP, Img_StaticIP);
    connect(Rdb_DHCP, &QRadioButton::clicked, this, &TcpIpPage::Rdb_DHCPClick);
    connect(Rdb_StaticIP, &QRadioButton::clicked, this, &TcpIpPage::Rdb_StaticIPClick);
    connect(Img_DHCP, &ImageButton::clicked, this, [this] {
        Rdb_DHCP->setChecked(true);
        Rdb_DHCPClick();
    });
    connect(Img_StaticIP, &ImageButton::clicked, this, [this] {
        Rdb_StaticIP->setChecked(true);
        Rdb_StaticIPClick();
    });
    for (IpEntryPanel &panel : c_.ipPanels)
        for (QLineEdit *f : panel.fields)
            f->installEventFilter(this);
}

std::vector<QWidget *> TcpIpPage::readingOrder() const
{
    std::vector<QWidget *> chain = {Rdb_DHCP, Rdb_StaticIP};
    for (const IpEntryPanel &panel : c_.ipPanels)
        chain.insert(chain.end(), panel.fields.begin(), panel.fields.end());
    return chain;
}

void TcpIpPage::LayoutTcpIpPage()
{
    Rdb_DHCP->setGeometry(24, 200, 16, 16);
    Rdb_StaticIP->setGeometry(24, 234, 16, 16);
    Pal_DHCP->move(40, 198);
    Pal_StaticIP->move(40, 234);
    for (auto [panel, picture] : {std::pair{Pal_DHCP, Img_DHCP}, std::pair{Pal_StaticIP, Img_StaticIP}}) {
        picture->move(0, 0);
        FitToSkinPicture(picture);
        panel->resize(picture->size().expandedTo(QSize(16, 16)));
    }
    for (int p = 0; p < kAddressCount; ++p)
        c_.ipPanels[p].panel->setGeometry(kAddressPanelLefts[p], kAddressPanelTops[p], 100, 25);
}

void TcpIpPage::ShowTcpIpControls(bool show)
{
    QWidget *choice[] = {Rdb_DHCP, Rdb_StaticIP, Pal_DHCP, Pal_StaticIP};
    if (!show) {
        for (QWidget *w : choice)
            w->hide();
        for (IpEntryPanel &panel : c_.ipPanels)
            panel.panel->hide();
        return;
    }
    for (QWidget *w : choice)
        w->raise();
    // The record is marked as soon as the page is shown, not only when something is typed.
    work_.SetIP = 1;
    (work_.Ip.blDhcpEnabled ? Rdb_DHCP : Rdb_StaticIP)->setChecked(true);
    for (QWidget *w : choice)
        w->show();
    for (IpEntryPanel &panel : c_.ipPanels) {
        panel.panel->raise();
        panel.panel->show();
    }
    // Comes after the radio button was set, since the fill goes by the button and not by the
    // record.
    FillAddressFields();
}

void TcpIpPage::setPanelsEnabled(bool enabled)
{
    const QPalette palette(enabled ? QColor(Qt::white) : QPalette().color(QPalette::Button));
    for (IpEntryPanel &panel : c_.ipPanels) {
        panel.panel->setEnabled(enabled);
        panel.panel->setPalette(palette);
        for (QLineEdit *f : panel.fields) {
            f->setEnabled(enabled);
            f->setPalette(palette);
        }
    }
}

// Clears the fields as well as disabling them. Going back to the static choice therefore gives
// empty fields; the stored address returns only when the page is filled again from the record.
void TcpIpPage::Rdb_DHCPClick()
{
    setPanelsEnabled(false);
    for (IpEntryPanel &panel : c_.ipPanels)
        for (QLineEdit *f : panel.fields)
            f->clear();
}

void TcpIpPage::Rdb_StaticIPClick() { setPanelsEnabled(true); }

void TcpIpPage::FillAddressFields()
{
    if (Rdb_DHCP->isChecked()) {
        Rdb_DHCPClick();
        return;
    }
    Rdb_StaticIPClick();
    // The qualifier is needed: inside the class the plain name finds the member function, not the
    // rule function. CollectTcpIpPage and ValidateTcpIpPage do the same.
    const AddressFieldTexts texts = monitor::FillAddressFields(work_.Ip);
    for (int p = 0; p < kAddressCount; ++p)
        for (int f = 0; f < 4; ++f)
            c_.ipPanels[p].fields[f]->setText(QString::fromStdString(texts[p][f]));
}

AddressFieldTexts TcpIpPage::fieldTexts() const
{
    AddressFieldTexts texts;
    for (int p = 0; p < kAddressCount; ++p)
        for (int f = 0; f < 4; ++f)
            texts[p][f] = c_.ipPanels[p].fields[f]->text().toStdString();
    return texts;
}

void TcpIpPage::CollectTcpIpPage() { monitor::CollectTcpIpPage(work_, Rdb_DHCP->isChecked(), fieldTexts()); }

bool TcpIpPage::ValidateTcpIpPage()
{
    // With DHCP the fields are empty and are not checked. Otherwise each message gets its own box,
    // and the page passes only when there was none.
    if (Rdb_DHCP->isChecked())
        return true;
    const std::vector<std::string> messages = monitor::ValidateTcpIpPage(fieldTexts());
    for (const std::string &message : messages)
        ShowError(message);
    return messages.empty();
}

QLineEdit *TcpIpPage::field(OctetField f) const
{
    // Octet positions count from 1 and the array from 0, so position 4 is fields[3]. fieldOf makes
    // the opposite step with f + 1.
    return c_.ipPanels[static_cast<int>(f.address)].fields[f.position - 1];
}

std::optional<OctetField> TcpIpPage::fieldOf(QObject *object) const
{
    for (int p = 0; p < kAddressCount; ++p)
        for (int f = 0; f < 4; ++f)
            if (c_.ipPanels[p].fields[f] == object)
                return OctetField{static_cast<AddressKind>(p), f + 1};
    return std::nullopt;
}

// Carries out a rule's decision in a fixed order: text and caret, then the message, then the
// focus. Focus moves stay inside one address: Next does nothing in the fourth octet and
// PreviousAtEnd nothing in the first.
void TcpIpPage::applyDecision(OctetField f, const OctetDecision &decision)
{
    QLineEdit *edit = field(f);
    if (decision.setText) {
        edit->setText(QString::fromStdString(decision.text));
        // A negative caret leaves the cursor at the end, where setText puts it.
        if (decision.caret >= 0)
            edit->setCursorPosition(decision.caret);
    }
    if (!decision.message.empty()) {
        ShowError(decision.message);
        edit->setFocus();
    }
    if (decision.focus == FocusMove::Next && f.position < 4) {
        // Entering a field selects its content, so typing replaces it.
        QLineEdit *next = field({f.address, f.position + 1});
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    } else if (decision.focus == FocusMove::PreviousAtEnd && f.position > 1) {
        QLineEdit *previous = field({f.address, f.position - 1});
        previous->setFocus();
        previous->setCursorPosition(previous->text().size());
    }
}

bool TcpIpPage::tabToAddress(OctetField f, bool forward)
{
    // Tab goes from address to address (the octets advance on "." and full fields);
    // beyond the first or last address the focus leaves as usual.
    const int address = static_cast<int>(f.address) + (forward ? 1 : -1);
    QLineEdit *target =
        address >= 0 && address < kAddressCount ? field({static_cast<AddressKind>(address), 1}) : nullptr;
    if (!target || !target->isVisible() || !target->isEnabled()) {
        field({f.address, forward ? 4 : 1})->setFocus(Qt::TabFocusReason);
        return false;
    }
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    target->selectAll();
    return true;
}

bool TcpIpPage::octetKeyPress(OctetField f, QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return tabToAddress(f, event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        // Selecting and copying keep their keys; pasting or undoing would pass the rules by.
        return !(event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy));
    }
    char key = 0;
    if (event->key() == Qt::Key_Backspace)
        key = 8;
    else if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && event->text().size() == 1 &&
             event->text().at(0).unicode() < 128)
        key = static_cast<char>(event->text().at(0).unicode());
    if (key == 0)
        return false; // Tab, movement and editing keys keep their usual meaning
    QLineEdit *edit = field(f);
    const OctetFieldState state{edit->text().toStdString(), edit->selectionStart(),
                                static_cast<int>(edit->selectedText().size()), edit->cursorPosition(),
                                enteredByFullField_ == edit};
    enteredByFullField_ = nullptr;
    const OctetDecision decision = OctetKeyPress(f, state, key);
    if (decision.accept)
        return false;
    applyDecision(f, decision);
    if (decision.focus == FocusMove::Next && key != '.')
        enteredByFullField_ = field({f.address, f.position + 1});
    return true;
}

void TcpIpPage::octetExit(OctetField f)
{
    QLineEdit *edit = field(f);
    const OctetDecision decision = OctetExit(f, edit->text().toStdString());
    // A decision that only moves the focus is not carried out here, because the user is already on
    // the way to another widget. A message does bring the focus back to this field.
    if (decision.setText || !decision.message.empty())
        applyDecision(f, decision);
}

void TcpIpPage::applyDefaultMask()
{
    std::array<std::string, 4> address, mask;
    for (int f = 0; f < 4; ++f) {
        address[f] = c_.ipPanels[0].fields[f]->text().toStdString();
        mask[f] = c_.ipPanels[1].fields[f]->text().toStdString();
    }
    // Looks at the address in panel 0 and the mask in panel 1 as they are on the screen; the
    // working profile is not touched until the page is collected.
    if (DefaultMaskApplies(address, mask)) {
        const std::array<std::string, 4> texts = DefaultMaskFieldTexts();
        for (int f = 0; f < 4; ++f)
            c_.ipPanels[1].fields[f]->setText(QString::fromStdString(texts[f]));
    }
}

bool TcpIpPage::eventFilter(QObject *watched, QEvent *event)
{
    const std::optional<OctetField> f = fieldOf(watched);
    if (!f)
        return false;
    const bool maskField = f->address == AddressKind::SubnetMask;
    // Only key presses can be swallowed. For the other events the filter adds its work and returns
    // false, so the field still handles them itself.
    switch (event->type()) {
    case QEvent::KeyPress:
        return octetKeyPress(*f, static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
        // The mark ends when its field loses the focus, even if no key was typed there.
        if (enteredByFullField_ == watched)
            enteredByFullField_ = nullptr;
        octetExit(*f);
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (maskField)
            applyDefaultMask();
        // After the field placed the caret, so its whole content stays selected.
        QTimer::singleShot(0, field(*f), &QLineEdit::selectAll);
        return false;
    case QEvent::FocusIn:
        // Only the first octet, where the mask is entered with the keyboard. Selecting afterwards
        // is needed because setText drops a selection.
        if (maskField && f->position == 1) {
            applyDefaultMask();
            field(*f)->selectAll();
        }
        return false;
    default:
        return false;
    }
}

} // namespace monitor

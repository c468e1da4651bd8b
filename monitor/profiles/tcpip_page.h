// Wizard page 6: DHCP or a static address, typed into the twenty octet fields of the
// five address panels. The rules are in ip_address.h; this class applies them.
#pragma once

#include <QObject>
#include <QRadioButton>

#include <vector>

#include "rules/ip_address.h"
#include "ui/form_controls.h"
#include "ui/image_button.h"

namespace monitor {

class TcpIpPage : public QObject {
public:
    TcpIpPage(QWidget *form, FormControls &c, WLAN_Profile_Ex &workProfile);

    void LayoutTcpIpPage();
    void ShowTcpIpControls(bool show);
    void FillAddressFields();
    void CollectTcpIpPage();
    // Shows the messages of a failed check (caption "Error", warning icon).
    bool ValidateTcpIpPage();
    bool dhcpSelected() const { return Rdb_DHCP->isChecked(); }
    // The Tab order: the two radios, then the five addresses' fields.
    std::vector<QWidget *> readingOrder() const;

    void Rdb_DHCPClick();
    void Rdb_StaticIPClick();

    QRadioButton *Rdb_DHCP, *Rdb_StaticIP;
    QFrame *Pal_DHCP, *Pal_StaticIP;
    ImageButton *Img_DHCP, *Img_StaticIP;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field(OctetField f) const;
    std::optional<OctetField> fieldOf(QObject *object) const;
    AddressFieldTexts fieldTexts() const;
    void setPanelsEnabled(bool enabled);
    // Tab and Shift+Tab: the first field of the next or previous address; true when taken.
    bool tabToAddress(OctetField f, bool forward);
    bool octetKeyPress(OctetField f, QKeyEvent *event);
    void octetExit(OctetField f);
    void applyDecision(OctetField f, const OctetDecision &decision);
    // 255.255.255.0 into an empty mask once an address was typed.
    void applyDefaultMask();

    FormControls &c_;
    WLAN_Profile_Ex &work_;
    QLineEdit *enteredByFullField_ = nullptr; // until its first key
};

} // namespace monitor

#include "profiles/wizard.h"

#include <QTimer>

#include <array>
#include <cstring>

#include "base/message_box.h"
#include "base/record_text_qt.h"
#include "rules/security_kinds.h"
#include "link/link_page.h"
#include "profiles/profile_list_page.h"
#include "profiles/wizard_dialogs.h"
#include "rules/profile_list_text.h"
#include "rules/record_text.h"
#include "rules/wizard_rules.h"
#include "ui/accessibility.h"
#include "ui/fitted_text.h"
#include "ui/hover.h"
#include "ui/monitor_context.h"
#include "ui/picture_scale.h"
#include "ui/skin.h"
#include "skin_ids.h"

namespace monitor {
namespace {

namespace id = wlan::skin::id;

struct PagePictures {
    int page;
    int logo; // 0: none
};
constexpr PagePictures kLogos[] = {{kPageTcpIp, id::LogoBothBands},   {kPageMode, id::LogoBothBands},
                                   {kPageChannel24, id::Logo24},      {kPageChannel5, id::Logo5},
                                   {kPageWep, id::LogoBothBands},     {kPageSummary, id::LogoBothBands},
                                   {kPageActivate, id::LogoBothBands}};

// A page missing from the table, such as the name page, gives 0, and EnterPage then leaves the
// logo as it is.
int LogoOfPage(int page)
{
    for (const PagePictures &p : kLogos)
        if (p.page == page)
            return p.logo;
    return 0;
}

// The pause after the click sound before Edit goes on.
constexpr int kClickPauseMs = 100;

// The order must match the values array in showSummaryPage, which pairs label and text by index
// alone.
constexpr const char *kSummaryLabels[] = {"ConfirmNew_ssid",    "ConfirmNew_wireless", "ConfirmNew_network",
                                          "ConfirmNew_channel", "ConfirmNew_wep",      "ConfirmNew_ipaddr",
                                          "ConfirmNew_subnet",  "ConfirmNew_gateway",  "ConfirmNew_dns"};

QRadioButton *Radio(QWidget *parent, const char *name)
{
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(name);
    radio->resize(16, 16);
    return radio;
}

ImageButton *PictureIn(QWidget *parent, const char *name)
{
    auto *picture = new ImageButton(name, parent);
    picture->setMinimumSize(16, 16);
    return picture;
}

QFrame *HiddenPanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->hide();
    return panel;
}

// The SSID field is counted, not ended by a zero, so the length comes from the record. It is cut
// to the field's size in case the stored length is larger.
std::string SsidBytes(const WLAN_Info &config)
{
    const size_t length = std::min<size_t>(config.SSID_length, sizeof config.SSID);
    return std::string(reinterpret_cast<const char *>(config.SSID), length);
}

// Goes by the picture in its logical size, and by the widget's width only when no picture is set.
int PictureWidth(const QLabel *button)
{
    const QPixmap picture = button->pixmap();
    return picture.isNull() ? button->width() : LogicalSize(picture).width();
}

} // namespace

Wizard::Wizard(MonitorContext &ctx, Hover &hover, ProfileListPage &list, LinkPage &linkPage)
    : wepKeyLibrary([&state = ctx.state] {
          return std::vector<std::string>{state.exeDir, ""};
      }),
      tcpip(&ctx.window, ctx.c, ctx.state.workProfile),
      wep(&ctx.window, ctx.state.workProfile, wepKeyLibrary),
      transfer(ctx, *this, list),
      ctx_(ctx),
      hover_(hover),
      list_(list),
      linkPage_(linkPage),
      work_(ctx.state.workProfile)
{
    createControls();
    connectHandlers();
    registerBuilders();
}

// The form's fields outlive the wizard, and a field checks its text again on losing the
// focus while the form closes: its check must not reach the record any more.
Wizard::~Wizard() { ProfileSet_SSID->setValidator(nullptr); }

void Wizard::createControls()
{
    QWidget *form = &ctx_.window;
    ProfileSet_ProfileName = new QLineEdit(form);
    ProfileSet_ProfileName->setObjectName("ProfileSet_ProfileName");
    ProfileSet_ProfileName->setMaxLength(kProfileNameFieldMax);
    ProfileSet_SSID = new QLineEdit(form);
    ProfileSet_SSID->setObjectName("ProfileSet_SSID");
    ProfileSet_SSID->setMaxLength(kSsidFieldMax);
    // The network name is at most 32 bytes, whatever the letters typed.
    ProfileSet_SSID->setValidator(new RecordBytesValidator(
        WLAN_SSID_MAX, [this] { return SsidBytes(work_.Profile.Config); }, ProfileSet_SSID));
    ProfileSet_Channel = new QComboBox(form);
    ProfileSet_Channel->setObjectName("ProfileSet_Channel");
    for (QWidget *w : std::initializer_list<QWidget *>{ProfileSet_ProfileName, ProfileSet_SSID, ProfileSet_Channel})
        w->hide();

    Pal_NetworkType = HiddenPanel(form, "Pal_NetworkType");
    Img_NetworkType_AB = PictureIn(Pal_NetworkType, "Img_NetworkType_AB");
    Img_NetworkType_A = PictureIn(Pal_NetworkType, "Img_NetworkType_A");
    Img_NetworkType_B = PictureIn(Pal_NetworkType, "Img_NetworkType_B");
    Pal_NetworkType_Rdb = HiddenPanel(form, "Pal_NetworkType_Rdb");
    Rdb_NetworkType_AB = Radio(Pal_NetworkType_Rdb, "Rdb_NetworkType_AB");
    Rdb_NetworkType_A = Radio(Pal_NetworkType_Rdb, "Rdb_NetworkType_A");
    Rdb_NetworkType_B = Radio(Pal_NetworkType_Rdb, "Rdb_NetworkType_B");

    Pal_InfrastructureMode = HiddenPanel(form, "Pal_InfrastructureMode");
    Img_InfrastructureMode = PictureIn(Pal_InfrastructureMode, "Img_InfrastructureMode");
    Pal_AdhocMode = HiddenPanel(form, "Pal_AdhocMode");
    Img_AdhocMode = PictureIn(Pal_AdhocMode, "Img_AdhocMode");
    Rdb_InfrastructureMode = Radio(form, "Rdb_InfrastructureMode");
    Rdb_AdhocMode = Radio(form, "Rdb_AdhocMode");
    // The mode radios share the form with other radios: they form their own group.
    auto *modes = new QButtonGroup(form);
    modes->addButton(Rdb_InfrastructureMode);
    modes->addButton(Rdb_AdhocMode);
    Rdb_InfrastructureMode->hide();
    Rdb_AdhocMode->hide();
    // The form places the summary's labels over the page picture; the page keeps them.
    summaryName_ = FormLabel(*form, "ConfirmNew_name");
    summaryHiddenDns_ = FormLabel(*form, "ConfirmNew_dns1");
    for (size_t i = 0; i < summaryLabels_.size(); ++i)
        summaryLabels_[i] = FormLabel(*form, kSummaryLabels[i]);
}

std::vector<QWidget *> Wizard::readingOrder() const
{
    std::vector<QWidget *> chain = {ProfileSet_ProfileName, Rdb_NetworkType_AB, Rdb_NetworkType_A, Rdb_NetworkType_B};
    const std::vector<QWidget *> tcpipFields = tcpip.readingOrder();
    chain.insert(chain.end(), tcpipFields.begin(), tcpipFields.end());
    chain.insert(chain.end(), {Rdb_InfrastructureMode, Rdb_AdhocMode, ProfileSet_SSID, ProfileSet_Channel});
    const std::vector<QWidget *> wepFields = wep.readingOrder();
    chain.insert(chain.end(), wepFields.begin(), wepFields.end());
    return chain;
}

void Wizard::connectHandlers()
{
    FormControls &c = ctx_.c;
    QObject *context = &ctx_.window;
    const std::pair<ImageButton *, void (Wizard::*)()> menu[] = {
        {c.Img_Next, &Wizard::Img_NextClick},
        {c.Img_Back, &Wizard::Img_BackClick},
        {c.Img_Cancel, &Wizard::Img_CancelClick},
        {c.Img_Yes, &Wizard::Img_YesClick},
        {c.Img_No, &Wizard::Img_NoClick},
        {c.Img_ActnewNow, &Wizard::Img_ActnewNowClick},
        {c.Img_ActnewLater, &Wizard::Img_ActnewLaterClick},
    };
    for (const auto &[button, handler] : menu)
        QObject::connect(button, &ImageButton::clicked, context, [this, handler = handler] { (this->*handler)(); });
    const std::pair<ImageButton *, QRadioButton *> pictures[] = {
        {Img_NetworkType_AB, Rdb_NetworkType_AB}, {Img_NetworkType_A, Rdb_NetworkType_A},
        {Img_NetworkType_B, Rdb_NetworkType_B},   {Img_InfrastructureMode, Rdb_InfrastructureMode},
        {Img_AdhocMode, Rdb_AdhocMode},
    };
    // Each picture stands for its radio: a click checks it, and it reads as the radio.
    for (const auto &[picture, radio] : pictures) {
        QObject::connect(picture, &ImageButton::clicked, context, [radio = radio] { radio->setChecked(true); });
        access::PairRadioWithPicture(radio, picture);
    }
    QObject::connect(c.Profile_NewBtn, &QPushButton::clicked, context, [this] { Profile_NewBtnClick(); });
    QObject::connect(c.Profile_EditBtn, &QPushButton::clicked, context, [this] { Profile_EditBtnClick(); });
    QObject::connect(c.Btn_SavetoProfile, &QPushButton::clicked, context, [this] { Btn_SavetoProfileClick(); });
}

void Wizard::registerBuilders()
{
    for (int page : {kPageName, kPageMode, kPageChannel24, kPageChannel5, kPageTcpIp, kPageWep, kPageSummary})
        ctx_.pages.setPageBuilder(page, [this, page](bool show) { buildPage(page, show); });
    ctx_.pages.setEditingPageOpener([this](int) { ResumeWizard(); });
}

// Shows or hides the controls of one page. EnterPage calls it with true, and the same function is
// registered as the page's builder. A page without controls of its own, such as the activation
// page, falls through to the default.
void Wizard::buildPage(int page, bool show)
{
    switch (page) {
    case kPageName:
        showNamePage(show);
        break;
    case kPageMode:
        showModePage(show);
        break;
    case kPageChannel24:
    case kPageChannel5:
        showChannelPage(page, show);
        break;
    case kPageTcpIp:
        tcpip.ShowTcpIpControls(show);
        break;
    case kPageWep:
        wep.ShowWepControls(show);
        break;
    case kPageSummary:
        showSummaryPage(show);
        break;
    default:
        break;
    }
}

void Wizard::layoutPage(int page)
{
    switch (page) {
    case kPageName: {
        ProfileSet_ProfileName->setGeometry(156, 196, 200, 24);
        Img_NetworkType_AB->move(0, 0);
        FitToSkinPicture(Img_NetworkType_AB);
        FitToSkinPicture(Img_NetworkType_A);
        FitToSkinPicture(Img_NetworkType_B);
        Img_NetworkType_A->move(0, Img_NetworkType_AB->geometry().bottom() + 1 + 6);
        Img_NetworkType_B->move(0, Img_NetworkType_A->geometry().bottom() + 1 + 4);
        const int height = Img_NetworkType_B->geometry().bottom() + 1;
        Pal_NetworkType->setGeometry(50, 246, Img_NetworkType_AB->width(), height);
        Pal_NetworkType_Rdb->setGeometry(Pal_NetworkType->x() - 20, 246, 20, height);
        Rdb_NetworkType_AB->move(0, Img_NetworkType_AB->y() + 10);
        Rdb_NetworkType_A->move(0, Img_NetworkType_A->y() + 10);
        Rdb_NetworkType_B->move(0, Img_NetworkType_B->y() + 10);
        break;
    }
    case kPageMode:
        ProfileSet_SSID->setGeometry(115, 339, 150, 24);
        Rdb_InfrastructureMode->move(70, 268);
        Rdb_AdhocMode->move(70, 293);
        for (auto [panel, picture, radio] :
             {std::tuple{Pal_InfrastructureMode, Img_InfrastructureMode, Rdb_InfrastructureMode},
              std::tuple{Pal_AdhocMode, Img_AdhocMode, Rdb_AdhocMode}}) {
            picture->move(0, 0);
            FitToSkinPicture(picture);
            panel->setGeometry(86, radio->y() - 2, picture->width(), picture->height());
        }
        break;
    case kPageChannel24:
    case kPageChannel5:
        ProfileSet_Channel->setGeometry(114, 307, 150, 24);
        break;
    case kPageTcpIp:
        tcpip.LayoutTcpIpPage();
        break;
    case kPageWep:
        wep.LayoutWepPage();
        break;
    default:
        break;
    }
}

// Switches the wizard to a page. The current page must already have been collected, because the
// new page is filled from the record and does not look at the old controls.
void Wizard::EnterPage(int page)
{
    MonitorState &state = ctx_.state;
    Pages &pages = ctx_.pages;
    // Has to run first, while pages.lastPage still names the page being left; that value is
    // replaced near the end.
    pages.HideLastPage();
    // Set before SetWizardButtons, which takes the page from the state and not from a parameter.
    state.currentPage = page;
    if (const int logo = LogoOfPage(page))
        pages.ShowLogoImage(logo);
    // The page ResumeWizard comes back to.
    state.returnPage = page;
    // Controls are placed before buildPage shows them, so they do not appear at an old position.
    layoutPage(page);
    pages.ShowPagePicture(page);
    pages.menuButtonsHidden = false;
    SetWizardButtons();
    buildPage(page, true);
    pages.lastPage = page;
    if (page == kPageActivate)
        ctx_.c.Img_View->hide();
}

void Wizard::SetWizardButtons()
{
    FormControls &c = ctx_.c;
    const int page = ctx_.state.currentPage;
    c.Img_View->hide();
    struct Shown {
        ImageButton *button;
        int pictureId;
    };
    std::vector<Shown> shown;
    std::vector<ImageButton *> hidden;
    int menuTop = 320;
    switch (page) {
    case kPageName:
        shown = {{c.Img_Next, id::MenuNext}, {c.Img_Cancel, id::MenuCancel}};
        hidden = {c.Img_Yes, c.Img_No, c.Img_Back};
        ctx_.pages.ShowLogoImage(id::LogoBothBands);
        c.Img_Logo->hide();
        break;
    case kPageMode:
    case kPageChannel24:
    case kPageChannel5: // the pages around it: one that came back from another tab keeps its way on
    case kPageTcpIp:
    case kPageWep:
        // Cancel on every page, so the person need not go back to the first one to leave.
        shown = {{c.Img_Next, id::MenuNext}, {c.Img_Back, id::MenuBack}, {c.Img_Cancel, id::MenuCancel}};
        hidden = {c.Img_Yes, c.Img_No};
        c.Img_Logo->show();
        break;
    case kPageSummary:
        shown = {{c.Img_No, id::MenuNo}, {c.Img_Yes, id::MenuYes}, {c.Img_Back, id::MenuBack}};
        hidden = {c.Img_Next, c.Img_Cancel};
        menuTop = 290;
        break;
    case kPageActivate:
        shown = {{c.Img_ActnewNow, id::MenuActivateNow}, {c.Img_ActnewLater, id::MenuActivateLater}};
        hidden = {c.Img_Yes, c.Img_No, c.Img_Back, c.Img_Cancel};
        break;
    default:
        return;
    }
    for (ImageButton *b : hidden)
        b->hide();
    int width = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        ImageButton *b = shown[i].button;
        b->move(0, 34 * static_cast<int>(i));
        if (b->isHidden()) {
            hover_.SetMenuButtonImage(shown[i].pictureId);
            b->raise();
            b->show();
        }
        width = std::max(width, PictureWidth(b));
    }
    c.Pal_Menu->setGeometry(447, menuTop, width - 2, 34 * static_cast<int>(shown.size()));
    c.Pal_Menu->raise();
    c.Pal_Menu->show();
}

void Wizard::showNamePage(bool show)
{
    QWidget *controls[] = {ProfileSet_ProfileName, Pal_NetworkType, Pal_NetworkType_Rdb};
    for (QWidget *w : controls) {
        if (show)
            w->raise();
        w->setVisible(show);
    }
    if (!show)
        return;
    // In edit mode the name is fixed, because it is the name the profile is stored under; another
    // name would make another profile.
    ProfileSet_ProfileName->setEnabled(ctx_.state.editMode != 2);
    ProfileSet_ProfileName->setText(ShownText(TextOfField(work_.Profile.cProfileName)));
    switch (BandChoiceOf(work_.Profile.Config.NetBand)) {
    case BandChoice::FiveGigahertz:
        Rdb_NetworkType_A->setChecked(true);
        break;
    case BandChoice::TwoFourGigahertz:
        Rdb_NetworkType_B->setChecked(true);
        break;
    case BandChoice::Both:
        Rdb_NetworkType_AB->setChecked(true);
        break;
    }
    // A disabled field cannot take the focus.
    if (ProfileSet_ProfileName->isEnabled())
        ProfileSet_ProfileName->setFocus();
}

void Wizard::showModePage(bool show)
{
    QWidget *controls[] = {ProfileSet_SSID, Pal_InfrastructureMode, Pal_AdhocMode, Rdb_InfrastructureMode,
                           Rdb_AdhocMode};
    for (QWidget *w : controls) {
        if (show)
            w->raise();
        w->setVisible(show);
    }
    // Hidden on both showing and hiding, so the name field cannot stay on top of this page.
    ProfileSet_ProfileName->hide();
    if (!show)
        return;
    const WLAN_Info &config = work_.Profile.Config;
    ProfileSet_SSID->setText(ShownText(SsidBytes(config)));
    (config.OperatingModeID == WLAN_MODE_INFRASTRUCTURE ? Rdb_InfrastructureMode : Rdb_AdhocMode)->setChecked(true);
    ProfileSet_SSID->setFocus();
}

void Wizard::showChannelPage(int page, bool show)
{
    ProfileSet_Channel->setVisible(show);
    // The channel can be chosen only in ad-hoc mode; in infrastructure mode the box is shown but
    // disabled.
    ProfileSet_Channel->setEnabled(work_.Profile.Config.OperatingModeID == WLAN_MODE_ADHOC);
    if (!show)
        return;
    const ChannelPage fill = EnterChannelPage(page, work_, ctx_.state.editMode == 2);
    ProfileSet_Channel->clear();
    for (const std::string &item : fill.items)
        ProfileSet_Channel->addItem(QString::fromStdString(item));
    ProfileSet_Channel->setCurrentIndex(fill.selection);
    ProfileSet_Channel->raise();
}

void Wizard::showSummaryPage(bool show)
{
    summaryHiddenDns_->hide();
    SummaryTexts texts = show ? WizardSummary(work_) : SummaryTexts{};
    if (show && UsesPassPhrase(wep.passPhrase().Security))
        texts.wep = SecurityWord(wep.passPhrase().Security);
    const std::string *values[] = {&texts.ssid,   &texts.wireless, &texts.network, &texts.channel, &texts.wep,
                                   &texts.ipaddr, &texts.subnet,   &texts.gateway, &texts.dns};
    // The profile's name above its settings, as it will be stored.
    summaryName_->setText(show ? "Profile: " + ShownText(TextOfField(work_.Profile.cProfileName)) : QString());
    summaryName_->setVisible(show);
    if (show)
        summaryName_->raise();
    for (size_t i = 0; i < summaryLabels_.size(); ++i) {
        QLabel *label = summaryLabels_[i];
        if (show) {
            SetFittedText(label, ShownText(*values[i]));
            label->raise();
        }
        label->setVisible(show);
    }
}

// Writes the controls of one page into the working profile. Next and Back call it before changing
// the page, so going back loses no input.
void Wizard::collectPage(int page)
{
    WLAN_Info &config = work_.Profile.Config;
    switch (page) {
    case kPageName: {
        // Stays empty when none of the three buttons is checked, which leaves that case to
        // CollectNamePage.
        std::optional<BandChoice> band;
        if (Rdb_NetworkType_AB->isChecked())
            band = BandChoice::Both;
        else if (Rdb_NetworkType_A->isChecked())
            band = BandChoice::FiveGigahertz;
        else if (Rdb_NetworkType_B->isChecked())
            band = BandChoice::TwoFourGigahertz;
        CollectNamePage(work_, RecordBytes(ProfileSet_ProfileName->text(), TextOfField(work_.Profile.cProfileName)),
                        band);
        break;
    }
    case kPageMode:
        CollectModePage(config, RecordBytes(ProfileSet_SSID->text(), SsidBytes(config)), Rdb_AdhocMode->isChecked());
        break;
    case kPageChannel24:
    case kPageChannel5:
        CollectChannelPage(page, config, ProfileSet_Channel->currentIndex());
        break;
    case kPageTcpIp:
        tcpip.CollectTcpIpPage();
        break;
    case kPageWep:
        wep.CollectWepPage();
        break;
    default:
        break;
    }
}

void Wizard::Img_NextClick()
{
    const int page = ctx_.state.currentPage;
    if (page == kPageWep)
        if (const std::optional<std::string> refusal = wep.PassPhraseRefusal()) {
            ShowMessage(QString::fromStdString(*refusal), "Error", MessageIcon::Warning);
            wep.WpaSet_PassPhrase->setFocus();
            return;
        }
    collectPage(page);
    NextContext context;
    context.nameEntered = !ProfileSet_ProfileName->text().isEmpty();
    context.dhcp = tcpip.dhcpSelected();
    context.tcpIpValid = page == kPageTcpIp && !context.dhcp && tcpip.ValidateTcpIpPage();
    context.ssidEntered = !ProfileSet_SSID->text().isEmpty();
    context.infrastructure = Rdb_InfrastructureMode->isChecked();
    context.netBand = work_.Profile.Config.NetBand;
    if (const std::optional<int> next = NextWizardPage(page, context)) {
        EnterPage(*next);
        return;
    }
    // The page stays: say why, at the field that needs the person.
    QLineEdit *empty = page == kPageName && !context.nameEntered   ? ProfileSet_ProfileName
                       : page == kPageMode && !context.ssidEntered ? ProfileSet_SSID
                                                                   : nullptr;
    if (empty) {
        ShowMessage(empty == ProfileSet_ProfileName ? kProfileNameMissing : kNetworkNameMissing, "Error",
                    MessageIcon::Warning);
        empty->setFocus();
    }
}

void Wizard::Img_BackClick()
{
    const int page = ctx_.state.currentPage;
    collectPage(page);
    const WLAN_Info &config = work_.Profile.Config;
    // Mode and band also come from the record just collected, so the way back follows the present
    // choices.
    if (const std::optional<int> previous = BackWizardPage(page, config.OperatingModeID, config.NetBand))
        EnterPage(*previous);
}

// Leaves without writing the profile; the input stays behind in the working profile only.
void Wizard::Img_CancelClick() { ctx_.pages.ReturnToProfiles(); }

void Wizard::Img_YesClick()
{
    if (ctx_.state.currentPage == kPageSummary && Profile_Modified()) {
        // After the profile's WEP write, which removed any pass phrase stored with it.
        if (UsesPassPhrase(wep.passPhrase().Security))
            ctx_.adapter.writePassPhrase(TextOfField(work_.Profile.cProfileName), wep.passPhrase());
        EnterPage(kPageActivate);
    }
}

void Wizard::Img_NoClick()
{
    if (AskYesNo(kExitWizardQuestion, kExitWizardCaption))
        Img_CancelClick();
}

void Wizard::Img_ActnewNowClick()
{
    ctx_.pages.ReturnToProfiles();
    emit activateNowChosen();
}

void Wizard::Img_ActnewLaterClick() { ctx_.pages.ReturnToProfiles(); }

// Opens the page the user left when the wizard is still in use, and the Profiles page otherwise.
// EnterPage fills the controls again from the working profile.
void Wizard::ResumeWizard()
{
    const MonitorState &state = ctx_.state;
    if (state.editMode == 0)
        ctx_.pages.ShowProfilesPage();
    else
        EnterPage(state.returnPage);
}

void Wizard::Profile_NewBtnClick()
{
    ctx_.sounds.Play("click.wav");
    addToList = true;
    replaceWithoutAsking.clear();
    ctx_.state.editMode = 1;
    ctx_.adapter.readMac();
    work_ = NewWizardProfile(ctx_.adapter.mac);
    wep.SetStoredPassPhrase(MakePassPhrase(WLAN_SECURITY_OPEN, ""));
    EnterPage(kPageName);
}

void Wizard::Profile_EditBtnClick()
{
    if (editPending_)
        return;
    editPending_ = true;
    ctx_.sounds.Play("click.wav");
    // The pause is a step of its own: no other handler runs inside this one.
    QTimer::singleShot(kClickPauseMs, this, [this] {
        editPending_ = false;
        editSelected();
    });
}

void Wizard::editSelected()
{
    const std::optional<std::string> name = list_.SelectedName();
    if (!name || ctx_.state.closing)
        return;
    // The whole scratch record starts empty, so nothing of an earlier read leaks in.
    WLAN_Profile_Ex scratch{};
    CopyToField(scratch.Profile.cProfileName, *name);
    if (ctx_.adapter.bound())
        ctx_.adapter.readProfile(scratch);
    WLAN_Pass_Phrase stored = MakePassPhrase(WLAN_SECURITY_OPEN, "");
    ctx_.adapter.readPassPhrase(TextOfField(scratch.Profile.cProfileName), stored);
    wep.SetStoredPassPhrase(stored);
    explicit_bzero(&stored, sizeof stored);
    addToList = false;
    replaceWithoutAsking = *name;
    work_ = scratch;
    ctx_.state.editMode = 2;
    EnterPage(kPageName);
}

bool Wizard::Profile_Modified()
{
    const std::vector<std::string> names = list_.RowNames();
    if (const std::optional<std::string> stored = ListedProfileName(names, TextOfField(work_.Profile.cProfileName));
        stored && !SameProfileName(*stored, replaceWithoutAsking)) {
        if (!AskYesNo(QString::fromStdString(ShownTextUtf8(OverwriteProfileQuestion(*stored))),
                      kProfileQuestionCaption))
            return false;
        // The stored spelling: the store's names ignore letter case, so it is the same profile.
        CopyToField(work_.Profile.cProfileName, *stored);
        CopyToField(work_.Profile.cProfileSelectedName, *stored);
    }
    const std::string name = TextOfField(work_.Profile.cProfileName);
    const bool listed = std::find(names.begin(), names.end(), name) != names.end();
    if (!listed) {
        const std::string refusal = ProfileNameRefusal(names, name);
        if (!refusal.empty()) {
            ShowMessage(QString::fromStdString(refusal), "Error", MessageIcon::Warning);
            return false;
        }
        addToList = true;
    }
    Adapter &adapter = ctx_.adapter;
    const bool stored = adapter.bound() && adapter.writeProfile(work_);
    if (stored && !ctx_.state.closing) {
        // Added to the list as it is stored now, so names another program added stay.
        if (addToList)
            adapter.updateProfileList([&](const std::string &text) -> std::optional<std::string> {
                const std::vector<std::string> rows = ProfileListViewNames(text);
                if (!ProfileNameRefusal(rows, name).empty())
                    return std::nullopt;
                return ProfileListTextAfterAdding(rows, name);
            });
        list_.ProfileListView_Change(adapter.readProfileList());
    }
    list_.SelectRow(name);
    return true;
}

void Wizard::Btn_SavetoProfileClick()
{
    MonitorState &state = ctx_.state;
    if (!state.adapterOpen || ctx_.adapter.surveyRunning() || !ctx_.adapter.bound())
        return;
    WLAN_Info status{};
    WLAN_Wep_Info wepInfo{};
    ctx_.adapter.readStatus(status);
    ctx_.adapter.readWep(wepInfo);
    if (status.StationState != WLAN_STATION_STATE_READY)
        return;
    const std::optional<QString> name = AskText(kSaveProfileCaption, kSaveProfilePrompt, WLAN_TEXT_LEN - 1);
    if (!name || name->isEmpty())
        return;
    addToList = false;
    replaceWithoutAsking.clear();
    const WLAN_Ip_Address_Info ip = linkPage_.ipDetail;
    ctx_.adapter.readMac();
    work_ = SavedConnectionProfile(RecordBytes(*name), status, wepInfo, ip, ctx_.adapter.mac);
    Profile_Modified();
    keepLinkPassPhrase();
}

void Wizard::keepLinkPassPhrase()
{
    // A WPA link keeps its kind, with the card's pass phrase when it has one for that
    // network; otherwise the profile asks for it when it is activated.
    const std::optional<uint8_t> security = ctx_.adapter.linkSecurity();
    if (!security || !UsesPassPhrase(*security))
        return;
    WLAN_Pass_Phrase passPhrase = MakePassPhrase(*security, "");
    WLAN_Pass_Phrase card{};
    const bool known = ctx_.adapter.readPassPhrase("", card) && UsesPassPhrase(card.Security) && card.Length > 0;
    if (known)
        passPhrase = card;
    ctx_.adapter.writePassPhrase(TextOfField(work_.Profile.cProfileName), passPhrase);
    explicit_bzero(&card, sizeof card);
    explicit_bzero(&passPhrase, sizeof passPhrase);
}

} // namespace monitor

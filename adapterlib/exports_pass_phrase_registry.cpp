// Extension exports of the registry store: the pass phrase of the driver key or a profile.
#include <string>

#include "export.h"
#include "registry_pass_phrase.h"

TAMINAB_EXPORT uint8_t WLAN_Read_Pass_Phrase_From_Registry(const char *profileName, WLAN_Pass_Phrase *passPhrase)
{
    std::string keyPath;
    if (passPhrase == nullptr || passPhrase->cbSize != sizeof *passPhrase ||
        !taminab::PassPhraseKeyPath(profileName, &keyPath))
        return 0;
    taminab::ReadPassPhrase(keyPath, passPhrase);
    return 1;
}

TAMINAB_EXPORT uint8_t WLAN_Write_Pass_Phrase_To_Registry(const char *profileName, const WLAN_Pass_Phrase *passPhrase)
{
    std::string keyPath;
    return passPhrase != nullptr && passPhrase->cbSize == sizeof *passPhrase &&
           taminab::PassPhraseKeyPath(profileName, &keyPath) && taminab::WritePassPhrase(keyPath, *passPhrase);
}

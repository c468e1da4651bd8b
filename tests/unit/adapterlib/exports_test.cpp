// The library's dynamic symbol table holds exactly the 32 WLAN_* names, unmangled, and
// the extension exports beside them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::set<std::string> kExports = {
    "WLAN_DLL_Initialize",
    "WLAN_Enum_Device",
    "WLAN_Open_Adapter",
    "WLAN_Close_Adapter",
    "WLAN_Get_Info",
    "WLAN_Get_WEP_Info",
    "WLAN_Set_Config",
    "WLAN_Set_WEP_Config",
    "WLAN_Set_Radio",
    "WLAN_Get_Radio",
    "WLAN_Get_Link_Speed",
    "WLAN_Get_Mac_Info",
    "WLAN_QueryCustomOID",
    "WLAN_SetCustomOID",
    "WLAN_Get_Driver_State",
    "WLAN_Start_Site_Survey",
    "WLAN_Stop_Site_Survey",
    "WLAN_Get_Site_Survey_Status",
    "WLAN_Get_Site_Survey",
    "WLAN_Open_Registry",
    "WLAN_Close_Registry",
    "WLAN_Read_ProfileList",
    "WLAN_Write_ProfileList",
    "WLAN_Read_Setting_From_Registry",
    "WLAN_Write_Setting_To_Registry",
    "WLAN_Read_Setting_From_ProfileRegistry",
    "WLAN_Read_Setting_From_DriverRegistry",
    "WLAN_Read_Setting_From_ProfileRegistry_Ex",
    "WLAN_Write_Setting_To_ProfileRegistry",
    "WLAN_Write_Setting_To_DriverRegistry",
    "WLAN_Write_Setting_To_ProfileRegistry_Ex",
    "WLAN_Get_Version_Info",
};

const std::set<std::string> kExtensionExports = {
    "WLAN_Disconnect",
    "WLAN_Get_Join_Reason",
    "WLAN_Update_ProfileList",
    "WLAN_Get_Survey_Security",
    "WLAN_Get_Link_Security",
    "WLAN_Set_Pass_Phrase",
    "WLAN_Read_Pass_Phrase_From_Registry",
    "WLAN_Write_Pass_Phrase_To_Registry",
};

TEST(Exports, DynamicSymbolTableHoldsTheThirtyTwoFunctionsAndTheExtensions)
{
    const char *programDir = std::getenv("WLAN_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr);
    const std::string command = std::string("nm -D --defined-only '") + programDir + "/libtaminab.so'";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> defined;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        if (!name.empty())
            defined.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(kExports.size(), 32u);
    std::set<std::string> expected = kExports;
    expected.insert(kExtensionExports.begin(), kExtensionExports.end());
    EXPECT_EQ(defined, expected);
}

} // namespace

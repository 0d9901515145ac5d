// Whose a file is and who else may change it, judged from security
// descriptors as a Windows machine has them (written in SDDL): Wine gives
// every file the owner and the grants of its Unix mode, so the descriptors
// of a real machine (another user's folder, C:\ and the folders made in it,
// domain groups) are judged here as data.
#include "platform/win32/file_security.h"

#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace hc::platform {
namespace {

const std::wstring kAlice = L"S-1-5-21-1-2-3-1001", kBob = L"S-1-5-21-1-2-3-1002";

std::vector<BYTE> Sid(const std::wstring& text) {
  PSID sid = nullptr;
  EXPECT_TRUE(ConvertStringSidToSidW(text.c_str(), &sid)) << text.c_str();
  std::vector<BYTE> bytes(static_cast<const BYTE*>(sid), static_cast<const BYTE*>(sid) + GetLengthSid(sid));
  LocalFree(sid);
  return bytes;
}

// A descriptor from its SDDL form, freed with the object.
class Descriptor {
 public:
  explicit Descriptor(const std::wstring& sddl) {
    EXPECT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr))
        << sddl.c_str();
  }
  ~Descriptor() { LocalFree(descriptor_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  PSID owner() const {
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    EXPECT_TRUE(GetSecurityDescriptorOwner(descriptor_, &owner, &defaulted));
    return owner;
  }
  const ACL* dacl() const {
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    EXPECT_TRUE(GetSecurityDescriptorDacl(descriptor_, &present, &dacl, &defaulted));
    return present ? dacl : nullptr;
  }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// Alice, not elevated, an administrator or not.
Principal Alice(bool administrator = false) {
  return {Sid(kAlice), Sid(kAlice), administrator ? Sid(L"S-1-5-32-544") : std::vector<BYTE>()};
}

// Whether a folder is shared (others may add or remove names in it, or
// change its permissions) and a file open to others, for alice: the owner,
// then every grant that applies to the object itself.
TEST(Win32FileSecurity, OthersMayChangeWhatAnyGrantLetsThemChange) {
  struct Case {
    const char* what;
    std::wstring sddl;
    bool others;
  };
  const std::wstring alice = kAlice, bob = kBob;
  const Case cases[] = {
      {"alice's profile folder", L"O:" + alice + L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + alice + L")",
       false},
      {"read by Everyone and Users", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;0x1200a9;;;WD)(A;;FRFX;;;BU)",
       false},
      // C:\ lets Authenticated Users make folders in it (AD), and change
      // what is made under it (inherit-only): a folder made there inherits
      // that grant.
      {"C:\\ itself",
       L"O:SYD:(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)(A;;0x4;;;AU)(A;OICIIO;SDGXGWGR;;;AU)", true},
      {"a folder made in C:\\",
       L"O:" + alice +
           L"D:AI(A;ID;FA;;;BA)(A;OICIIOID;GA;;;BA)(A;ID;FA;;;SY)(A;OICIID;0x1200a9;;;BU)"
           L"(A;ID;0x1301bf;;;AU)(A;OICIIOID;SDGXGWGR;;;AU)",
       true},
      {"INTERACTIVE users may change it (as Public Documents)",
       L"O:SYD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;IU)", true},
      {"a grant to one colleague", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;FW;;;" + bob + L")", true},
      {"a domain group may add files", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;0x2;;;S-1-5-21-1-2-3-513)",
       true},
      {"Everyone may change its permissions only", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;WD;;;WD)", true},
      {"Everyone may remove names only", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;0x40;;;WD)", true},
      {"Everyone may change what is made in it, not the folder (inherit-only)",
       L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;OICIIO;FA;;;WD)", false},
      {"CREATOR OWNER and OWNER RIGHTS", L"O:" + alice + L"D:(A;;FA;;;" + alice + L")(A;;FA;;;CO)(A;;FA;;;OW)", false},
      {"another owner, who may rewrite the DACL", L"O:" + bob + L"D:(A;;FA;;;" + alice + L")", true},
      {"SYSTEM's", L"O:SYD:(A;;FA;;;SY)(A;;FA;;;BA)(A;;FA;;;" + alice + L")", false},
      {"no DACL: everyone may do anything", L"O:" + alice, true},
      {"an empty DACL: the owner alone", L"O:" + alice + L"D:", false},
      // Denials are not weighed: taken for shared, the folder only gets a
      // journal name of alice's own.
      {"Everyone denied, then allowed", L"O:" + alice + L"D:(D;;FW;;;WD)(A;;FA;;;WD)", true},
  };
  for (const Case& c : cases) {
    const Descriptor descriptor(c.sddl);
    EXPECT_EQ(OthersMayChange(descriptor.owner(), descriptor.dacl(), Alice()), c.others) << c.what;
  }
}

// The user's own: the user, the owner the user's new files get (the
// Administrators group for an elevated administrator), and, for an
// administrator, that group in a run that is not elevated, so that what an
// elevated run made stays the user's. No one else, and no administrator's
// file for a user who is none.
TEST(Win32FileSecurity, TheUsersOwnSids) {
  const std::vector<BYTE> alice = Sid(kAlice), bob = Sid(kBob), administrators = Sid(L"S-1-5-32-544");
  const Principal elevated{alice, administrators, administrators};
  EXPECT_TRUE(IsUsers(const_cast<BYTE*>(alice.data()), Alice()));
  EXPECT_TRUE(IsUsers(const_cast<BYTE*>(administrators.data()), elevated));
  EXPECT_TRUE(IsUsers(const_cast<BYTE*>(administrators.data()), Alice(true)));
  EXPECT_FALSE(IsUsers(const_cast<BYTE*>(administrators.data()), Alice(false)));
  EXPECT_FALSE(IsUsers(const_cast<BYTE*>(bob.data()), elevated));
  EXPECT_FALSE(IsUsers(nullptr, Alice()));

  // An elevated run's file (owned by Administrators, alice's grant) is
  // alice's own, and open to no one else, in her next run.
  const Descriptor made(L"O:BAD:P(A;;FA;;;" + kAlice + L")");
  EXPECT_FALSE(OthersMayChange(made.owner(), made.dacl(), Alice(true)));
  EXPECT_TRUE(OthersMayChange(made.owner(), made.dacl(), Principal{bob, bob, {}})) << "not bob's";

  // This process's user is one of its own.
  const Principal me = ThisUser();
  ASSERT_FALSE(me.user.empty());
  EXPECT_TRUE(IsUsers(const_cast<BYTE*>(me.user.data()), me));
}

}  // namespace
}  // namespace hc::platform

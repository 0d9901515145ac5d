#include "platform/win32/file_security.h"

// After <windows.h>: the security calls that say who owns a file.
#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace hc::platform {

namespace {

// The token's SID of `kind` (TokenUser: the user; TokenOwner: the owner new
// files get).
std::vector<BYTE> TokenSid(TOKEN_INFORMATION_CLASS kind) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  (void)GetTokenInformation(token, kind, nullptr, 0, &size);  // asks for the size only
  std::vector<BYTE> info(size);
  const bool got = size > 0 && GetTokenInformation(token, kind, info.data(), size, &size);
  (void)CloseHandle(token);  // only read from
  if (!got) return {};
  const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(info.data())->Owner;
  std::vector<BYTE> copy(GetLengthSid(sid));
  return CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid) ? copy : std::vector<BYTE>();
}

bool Equal(PSID sid, const std::vector<BYTE>& other) {
  return !other.empty() && EqualSid(sid, const_cast<BYTE*>(other.data()));
}

// SYSTEM and the Administrators, who may change every file anyway (as root
// on POSIX systems); the user's own SIDs are asked for apart.
bool MayChangeAnything(PSID sid) {
  return IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

// Trustees that stand for whoever creates or owns the object: in an ACE
// that applies to the object itself they give no one else a right (the
// owner is judged apart).
bool StandsForTheOwner(PSID sid) {
  return IsWellKnownSid(sid, WinCreatorOwnerSid) || IsWellKnownSid(sid, WinCreatorGroupSid) ||
         IsWellKnownSid(sid, WinCreatorOwnerRightsSid);
}

std::string SidName(PSID sid) {
  wchar_t name[256], domain[256];
  DWORD nameSize = 256, domainSize = 256;
  SID_NAME_USE use;
  if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) return Utf8FromWide(name);
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return "?";
  std::string out = Utf8FromWide(text);
  (void)LocalFree(text);  // frees what the call allocated
  return out;
}

std::string SidKey(PSID sid) {
  LPWSTR key = nullptr;
  if (!ConvertSidToStringSidW(sid, &key)) return {};
  std::string out = Utf8FromWide(key);
  (void)LocalFree(key);  // frees what the call allocated
  return out;
}

}  // namespace

Principal ThisUser() {
  Principal user{TokenSid(TokenUser), TokenSid(TokenOwner), {}};
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return user;
  DWORD size = 0;
  (void)GetTokenInformation(token, TokenGroups, nullptr, 0, &size);  // asks for the size only
  std::vector<DWORD> info(size / sizeof(DWORD) + 1);
  if (size > 0 && GetTokenInformation(token, TokenGroups, info.data(), size, &size)) {
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(info.data());
    for (DWORD i = 0; i < groups->GroupCount; ++i) {
      const PSID sid = groups->Groups[i].Sid;
      if (!IsWellKnownSid(sid, WinBuiltinAdministratorsSid)) continue;
      user.administrators.resize(GetLengthSid(sid));
      if (!CopySid(static_cast<DWORD>(user.administrators.size()), user.administrators.data(), sid))
        user.administrators.clear();
    }
  }
  (void)CloseHandle(token);  // only read from
  return user;
}

bool IsUsers(PSID sid, const Principal& user) {
  return sid && (Equal(sid, user.user) || Equal(sid, user.defaultOwner) || Equal(sid, user.administrators));
}

bool OthersMayChange(PSID owner, const ACL* dacl, const Principal& user) {
  if (!owner || (!IsUsers(owner, user) && !MayChangeAnything(owner))) return true;
  if (!dacl) return true;
  // Writing a file's bytes is adding a file to a folder (the same bits),
  // appending is adding a folder; then removing what stands, and the
  // permissions and the owner themselves, in the generic forms too.
  constexpr ACCESS_MASK kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                   WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACE_HEADER* ace = nullptr;
    if (!GetAce(const_cast<ACL*>(dacl), i, reinterpret_cast<void**>(&ace))) return true;  // a DACL not read whole
    if (ace->AceFlags & INHERIT_ONLY_ACE) continue;
    PSID trustee = nullptr;
    ACCESS_MASK mask = 0;
    switch (ace->AceType) {
      case ACCESS_ALLOWED_ACE_TYPE:
        mask = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask;
        trustee = &reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        break;
      case ACCESS_ALLOWED_CALLBACK_ACE_TYPE:  // a conditional grant: it may apply
        mask = reinterpret_cast<ACCESS_ALLOWED_CALLBACK_ACE*>(ace)->Mask;
        trustee = &reinterpret_cast<ACCESS_ALLOWED_CALLBACK_ACE*>(ace)->SidStart;
        break;
      case ACCESS_DENIED_ACE_TYPE:
      case ACCESS_DENIED_CALLBACK_ACE_TYPE:
        continue;  // see the header
      default:
        // Object ACEs (directory objects only) and kinds not known here:
        // taken for a grant to someone else where they carry such a right.
        if (reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask & kChanges) return true;
        continue;
    }
    if (!(mask & kChanges)) continue;
    if (IsUsers(trustee, user) || MayChangeAnything(trustee) || StandsForTheOwner(trustee)) continue;
    return true;
  }
  return false;
}

bool KeepsSecurity(HANDLE handle) {
  DWORD flags = 0;
  // Where the system does not say, it is taken to keep them: the owner and
  // DACL are then read and judged.
  if (!GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) return true;
  return flags & FILE_PERSISTENT_ACLS;
}

FileFacts FactsOf(HANDLE handle, bool folderExpected) {
  FileFacts facts;
  facts.exists = true;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    facts.trust = Trust::OtherOwner;  // nothing known of it: nothing to trust
    return facts;
  }
  const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  facts.regular = !folder && !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    facts.trust = Trust::Link;
    return facts;
  }
  if (folder != folderExpected) {
    facts.trust = Trust::NotAFile;
    return facts;
  }
  if (!KeepsSecurity(handle)) return facts;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                      &dacl, nullptr, &descriptor) != ERROR_SUCCESS ||
      !owner) {
    // Its security cannot be read (the handle was opened to read it): nothing to trust.
    facts.owner = "?";
    facts.trust = Trust::OtherOwner;
    if (descriptor) (void)LocalFree(descriptor);  // frees what the call allocated
    return facts;
  }
  const Principal user = ThisUser();
  facts.owner = SidName(owner);
  facts.ownerKey = SidKey(owner);
  if (!IsUsers(owner, user))
    facts.trust = Trust::OtherOwner;
  else if (OthersMayChange(owner, dacl, user) || (!folder && info.nNumberOfLinks != 1))
    facts.trust = Trust::OpenToOthers;  // a second name may be in a folder others write
  (void)LocalFree(descriptor);          // frees what the call allocated
  return facts;
}

}  // namespace hc::platform

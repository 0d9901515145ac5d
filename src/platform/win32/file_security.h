#pragma once
// Who owns a file or folder on Windows and who else may change it, from its
// security descriptor: what a save may trust (platform/folders.h). The
// judgement takes the owner, the DACL and the user as data, apart from the
// calls that read them from a file, so that tests can judge the descriptors
// of a real Windows machine (written in SDDL: another user's file, the
// groups of C:\Users\Public) that Wine cannot give a file.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/folders.h"

namespace hc::platform {

// A user, as the security of files knows one: the SID, the owner the
// user's new files get (the same SID, or the Administrators group when the
// process is elevated), and for an administrator the Administrators group
// (in the token even when not elevated, to deny only), so that what an
// elevated run of the user made (a cache folder, a journal) stays the
// user's in the next run that is not. All are the user's.
struct Principal {
  std::vector<BYTE> user;
  std::vector<BYTE> defaultOwner;
  std::vector<BYTE> administrators;  // empty for a user who is none
};

// The user this process runs as; empty SIDs where its token cannot be read
// (then nothing is the user's).
Principal ThisUser();

// Whether `sid` is `user`'s: one of the SIDs above.
bool IsUsers(PSID sid, const Principal& user);

// Whether anyone but `user`, SYSTEM and the Administrators may change what
// `owner` and `dacl` guard: add, remove or replace names in a folder, write
// or remove a file, or change its permissions. True where the owner is
// another (an owner may always rewrite the DACL) and where there is no DACL
// (a null DACL lets everyone do everything). The DACL is read as a list of
// grants: every ACE that allows one of those rights to another trustee, of
// any kind (a colleague, a domain group, Everyone, Users), counts; ACEs that
// only pass to children (inherit-only) do not, as they do not apply here.
// A deny ACE is not weighed against them: whether it covers every other user
// depends on group memberships that cannot be listed here, and taking such a
// folder for shared costs nothing but a name of the user's own in it.
bool OthersMayChange(PSID owner, const ACL* dacl, const Principal& user);

// Whether the file system of the open `handle` keeps owners and permissions
// (NTFS, ReFS, most network shares); FAT and exFAT do not, and there anyone
// who may use the disk may change every file on it.
bool KeepsSecurity(HANDLE handle);

// The facts (platform/folders.h) of what the open `handle` is, judged on the
// handle, for this user: `folderExpected` where a folder (else a regular
// file) is expected. A reparse point (a symbolic link, a junction) is Link;
// another owner OtherOwner; the user's own that others may change
// (OthersMayChange), or a file with a second name, OpenToOthers. Where the
// file system keeps no security, what stands is as much this user's as the
// folder it is in: Own.
FileFacts FactsOf(HANDLE handle, bool folderExpected);

}  // namespace hc::platform

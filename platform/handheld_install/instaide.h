#pragma once

// Entry points of the install library. Callers bind them by name at run
// time; this header only documents the contract.
//
// Text is passed as NUL-terminated bytes in the local 8-bit encoding.

#if defined(__GNUC__)
#define INSTAIDE_EXPORT __attribute__((visibility("default")))
#else
#define INSTAIDE_EXPORT
#endif

extern "C" {

// Number of handheld users; -1 when the user list cannot be read.
INSTAIDE_EXPORT int PltGetUserCount(void);

// Copies the name of user `index` into `name` (capacity *size bytes) and
// returns the number of bytes written including the NUL (> 0). Returns 0 when
// there is no such user and a negative value on bad arguments, an unreadable
// list or a name that does not fit; the buffer is then left untouched.
INSTAIDE_EXPORT int PltGetUser(unsigned int index, char *name, short *size);

// Copies the user's folder (absolute, no trailing slash) into `directory`
// (capacity *size bytes). Non-zero on success, 0 on any failure.
INSTAIDE_EXPORT int PltGetUserDirectory(const char *user, char *directory, int *size);

// Queues `path` for the user's next sync by copying it into the user's
// "Install" folder. 0 when queued, -512 when a file of that name is already
// waiting, another negative value on failure.
INSTAIDE_EXPORT int PltInstallFile(const char *user, const char *path);
}

// Failure results of PltInstallFile besides the waiting-file case.
enum InstaideResult {
    kInstaideOk = 0,
    kInstaideBadArgument = -1,
    kInstaideNoUserList = -2,
    kInstaideUnknownUser = -3,
    kInstaideNoUserFolder = -4,
    kInstaideNoSourceFile = -5,
    kInstaideCopyFailed = -6,
    kInstaideAlreadyWaiting = -512,
};

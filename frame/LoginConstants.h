#pragma once
// Fixed values of the two login files and the secret store, kept together: a file can only
// be read with the table it was written with.
#include <cstdint>

namespace LoginConstants {

inline constexpr char kUsersFileName[] = "wr_users.db";
inline constexpr char kLoginFileName[] = "wr_login.db";
// Service under which the secret store keeps the passwords, keyed by user name.
inline constexpr char kSecretService[] = "QvClient";
// The longest one call of the login kit waits for the secret store, however many jobs it
// needs: a store that asks the user (a locked keyring) may take a while, one that never
// answers must not freeze the login page.
inline constexpr int kStoreWaitBudgetMs = 5000;
// After a job gets no answer the store is skipped for this many budgets (or until it
// answers after all): calls made meanwhile do not each wait a budget for it again.
inline constexpr int kSilentCoolDownBudgets = 6;
// Reading calls made during a wait are kept to run after it, this many at most: far more
// than a login page makes, so only a client reading into ever new widgets meets it. Calls
// that write are never refused.
inline constexpr int kMaxKeptReads = 256;

inline constexpr int kScrambleSize = 16;
inline constexpr uint8_t kScrambleTable[kScrambleSize]
    = {0x5A, 0xC3, 0x1E, 0x97, 0x6B, 0x24, 0xF0, 0x8D, 0x39, 0xB2, 0x47, 0xEE, 0x13, 0x7C, 0xA5, 0xD8};

} // namespace LoginConstants

#pragma once

// The client's login pages; the kit only compares them.
enum LoginPageID {
    LOGIN_PAGE_NONE = 0,
    LOGIN_PAGE_LOCAL = 1,
    LOGIN_PAGE_CLOUD = 2,
};

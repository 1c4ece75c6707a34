#pragma once

class SamplePortal;

// The lookup server's seven interfaces: the housing-fund login, fund history and loan account
// (/Interface/GJJCX/), the social-security login (/Interface/SBCX/) and the hotline directory's
// categories, organisation lists and details (/Interface/HMT/), plus the organisations' web
// pages under /lookups/hotline/. Lists page after the "max_id" anchor, "pagesize" rows at a time
// (8 when not given). Wrong credentials are answered {"errorMsg": "账号或密码错误"}.
class LookupRoutes
{
public:
    static void install(SamplePortal &portal);
};

#pragma once

namespace platform {

// How a share or a sign-in ended.
enum class ResponseState { Success, Fail, Cancel };

} // namespace platform

#pragma once

// The result of an asynchronous step (a request, the configuration load).
enum class RequestStatus : int {
    Call = 0,
    Done = 1,
    Warning = 2,
    Error = 3,
};

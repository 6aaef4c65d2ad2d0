#pragma once

#include "services/HttpClient.h"

/** HttpClient on libcurl. Each exchange runs on the calling thread through curl's multi
    interface, waking at least every 10 ms to poll the request's abort callback, so an abort is
    honoured within about that time even while connecting or while the server is silent.
    Status line and headers are parsed here, in any order the server sends them. */
class CurlHttpClient : public HttpClient
{
public:
    CurlHttpClient();

protected:
    HttpResponse exchange (const HttpRequest& request, const HttpReceiver& receiver) override;
};

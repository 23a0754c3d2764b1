#include "AI/HTTPTest.h"

#include "AI/HTTPRequest.h"

namespace orvesa {

using namespace Qt::StringLiterals;

namespace {

class HTTPRedirectTest : public HTTPTest {
protected:
    const APIHTTPClient::Headers m_key{{"Authorization", "Bearer secret"}};
};

TEST_F(HTTPRedirectTest, followsWithinTheHostWithTheKey)
{
    for (const int status : {301, 302, 303, 307, 308}) {
        const auto before = m_service.requests().size();
        m_service.setScript({Response::redirect(status, "/moved?a=b"), Response::json("{}")});
        EXPECT_EQ(get(m_key).value, QByteArray("{}")) << status;
        const Request second = m_service.requests().at(before + 1);
        EXPECT_EQ(second.method, "GET");
        EXPECT_EQ(second.target, "/moved?a=b");
        EXPECT_EQ(second.header("Authorization"), "Bearer secret");
    }
}

TEST_F(HTTPRedirectTest, aPostBecomesAGetUnlessTheStatusForbidsIt)
{
    for (const int status : {301, 302, 303}) {
        const auto before = m_service.requests().size();
        m_service.setScript({Response::redirect(status, "/moved"), Response::json("{}")});
        EXPECT_TRUE(post("{\"a\":1}", m_key).value) << status;
        const Request second = m_service.requests().at(before + 1);
        EXPECT_EQ(second.method, "GET") << status;
        EXPECT_EQ(second.body, "");
        EXPECT_FALSE(second.header("Content-Type"));
    }
    for (const int status : {307, 308}) {
        const auto before = m_service.requests().size();
        m_service.setScript({Response::redirect(status, "/moved"), Response::json("{}")});
        EXPECT_TRUE(post("{\"a\":1}", m_key).value) << status;
        const Request second = m_service.requests().at(before + 1);
        EXPECT_EQ(second.method, "POST") << status;
        EXPECT_EQ(second.body, "{\"a\":1}");
        EXPECT_EQ(second.header("Content-Type"), "application/json");
    }
}

TEST_F(HTTPRedirectTest, theKeyNeverReachesAnotherOrigin)
{
    Service other;
    other.setResponder([](const Request &) { return Response::json("{\"from\":\"other\"}"); });
    for (const int status : {301, 302, 303, 307, 308}) {
        m_service.setScript({Response::redirect(status, other.address().toUtf8() + "/taken")});
        EXPECT_EQ(post("{}", m_key).value, QByteArray("{\"from\":\"other\"}"));
    }
    ASSERT_EQ(other.requests().size(), 5U);
    for (const Request &request : other.requests()) {
        EXPECT_EQ(request.target, "/taken");
        for (const auto &[name, value] : request.headers) {
            EXPECT_FALSE(value.contains("secret")) << name.toStdString();
        }
    }
}

TEST_F(HTTPRedirectTest, theKeyDoesNotComeBackWithAReturn)
{
    Service other;
    other.setScript({Response::redirect(307, m_service.address().toUtf8() + "/back")});
    m_service.setScript({Response::redirect(307, other.address().toUtf8() + "/there"), Response::json("{}")});
    ASSERT_TRUE(post("{}", m_key).value);
    EXPECT_FALSE(m_service.requests().at(1).header("Authorization"));
}

TEST_F(HTTPRedirectTest, aRedirectThatCannotBeFollowedIsAFailureWithItsStatus)
{
    for (const QByteArray location :
         {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "data:text/plain,hello", "http://192.0.2.1/x", "http://"}) {
        m_service.setScript({Response::redirect(302, location)});
        EXPECT_EQ(get(m_key).failure(), u"HTTP 302: moved"_s) << location.toStdString();
    }
    EXPECT_EQ(m_service.requests().size(), 6U);
    EXPECT_EQ(answered(Response::text(308, "no place")).failure(), u"HTTP 308: no place"_s);
}

TEST_F(HTTPRedirectTest, status300IsNotFollowed)
{
    EXPECT_EQ(answered(Response::redirect(300, "/choice")).failure(), u"HTTP 300: moved"_s);
    EXPECT_EQ(m_service.requests().size(), 1U);
}

TEST_F(HTTPRedirectTest, aCircleEnds)
{
    m_service.setResponder([](const Request &) { return Response::redirect(302, "/again"); });
    EXPECT_EQ(get().failure(), u"The server redirected the request too many times."_s);
    EXPECT_EQ(m_service.requests().size(), 17U);
}

TEST_F(HTTPRedirectTest, sixteenRedirectsAreFollowed)
{
    std::vector<Response> script(16, Response::redirect(302, "/again"));
    script.push_back(Response::json("{}"));
    m_service.setScript(script);
    EXPECT_TRUE(get().value);
}

TEST(HTTPRequestTest, leavesEncryptionOnlyForEncryption)
{
    const HTTPRequest request{QUrl(u"https://service.example/v1"_s), {{"x-api-key", "secret"}}, "{}"};
    EXPECT_FALSE(redirectedRequest(request, 307, "http://service.example/v1"));
    EXPECT_FALSE(redirectedRequest(request, 307, "http://127.0.0.1/v1"));
    const auto elsewhere = redirectedRequest(request, 307, "//other.example/v1");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->url, QUrl(u"https://other.example/v1"_s));
    EXPECT_TRUE(elsewhere->headers.empty());
    EXPECT_EQ(elsewhere->body, QByteArray("{}"));
    const auto otherPort = redirectedRequest(request, 307, "https://service.example:8443/v1");
    ASSERT_TRUE(otherPort);
    EXPECT_TRUE(otherPort->headers.empty());
    const auto namedPort = redirectedRequest(request, 307, "https://SERVICE.example:443/v2");
    ASSERT_TRUE(namedPort);
    EXPECT_EQ(namedPort->headers, request.headers);
}

TEST(HTTPRequestTest, anAddressBringsNoCredentials)
{
    const HTTPRequest request{QUrl(u"https://service.example/v1"_s), {}, std::nullopt};
    const auto next = redirectedRequest(request, 302, "https://user:password@other.example/");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->url.userInfo().isEmpty());
}

} // namespace

} // namespace orvesa

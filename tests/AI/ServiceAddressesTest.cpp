#include "AI/ServiceAddresses.h"

#include "AI/Outcome.h"

#include <gtest/gtest.h>

namespace orvesa {

using namespace Qt::StringLiterals;

namespace {

[[nodiscard]] QString base(AIProviderType type, const QString &variable, const QString &value)
{
    QProcessEnvironment environment;
    environment.insert(variable, value);
    return ServiceAddresses(environment).base(type);
}

[[nodiscard]] QString openAIBase(const QString &value)
{
    return base(AIProviderType::openAI, u"OPENAI_BASE_URL"_s, value);
}

TEST(ServiceAddressesTest, publicAddresses)
{
    const ServiceAddresses addresses;
    EXPECT_EQ(addresses.base(AIProviderType::openAI), u"https://api.openai.com/v1"_s);
    EXPECT_EQ(addresses.base(AIProviderType::xAI), u"https://api.x.ai/v1"_s);
    EXPECT_EQ(addresses.base(AIProviderType::anthropic), u"https://api.anthropic.com"_s);
    EXPECT_EQ(addresses.base(AIProviderType::gemini), u"https://generativelanguage.googleapis.com"_s);
}

TEST(ServiceAddressesTest, eachVariableReplacesItsOwnService)
{
    EXPECT_EQ(base(AIProviderType::xAI, u"XAI_BASE_URL"_s, u"https://a.example/v2"_s), u"https://a.example/v2"_s);
    EXPECT_EQ(base(AIProviderType::anthropic, u"ANTHROPIC_BASE_URL"_s, u"https://a.example:99"_s),
              u"https://a.example:99"_s);
    EXPECT_EQ(base(AIProviderType::gemini, u"GOOGLE_GEMINI_BASE_URL"_s, u"http://127.0.0.1:99"_s),
              u"http://127.0.0.1:99"_s);
    EXPECT_EQ(base(AIProviderType::xAI, u"OPENAI_BASE_URL"_s, u"https://a.example/v2"_s), u"https://api.x.ai/v1"_s);
}

TEST(ServiceAddressesTest, aTrailingSlashMakesNoDifference)
{
    EXPECT_EQ(openAIBase(u"https://a.example/v1/"_s), u"https://a.example/v1"_s);
    EXPECT_EQ(openAIBase(u" https://a.example/v1// "_s), u"https://a.example/v1"_s);
    EXPECT_EQ(base(AIProviderType::anthropic, u"ANTHROPIC_BASE_URL"_s, u"https://a.example/"_s),
              u"https://a.example"_s);
}

TEST(ServiceAddressesTest, onlyOriginIsReplacedWhereThePathBelongsToTheProtocol)
{
    EXPECT_EQ(base(AIProviderType::anthropic, u"ANTHROPIC_BASE_URL"_s, u"https://a.example/v1"_s),
              u"https://a.example"_s);
    EXPECT_EQ(base(AIProviderType::gemini, u"GOOGLE_GEMINI_BASE_URL"_s, u"https://a.example/v1beta"_s),
              u"https://a.example"_s);
}

TEST(ServiceAddressesTest, anEmptyVariableIsNoOverride)
{
    EXPECT_EQ(openAIBase(QString()), u"https://api.openai.com/v1"_s);
    EXPECT_EQ(openAIBase(u"  "_s), u"https://api.openai.com/v1"_s);
}

TEST(ServiceAddressesTest, loopbackMayGoWithoutEncryption)
{
    for (const QString &host : {u"localhost"_s, u"127.0.0.1"_s, u"127.9.9.9"_s, u"[::1]"_s, u"LOCALHOST:8080"_s}) {
        EXPECT_NO_THROW(static_cast<void>(openAIBase(u"http://"_s + host + u"/v1"_s))) << host.toStdString();
    }
}

TEST(ServiceAddressesTest, anythingElseFailsNamingTheVariableAndNotItsValue)
{
    for (const QString &value : {u"http://a.example/v1"_s, u"http://192.168.1.2/v1"_s, u"http://localhost.example/v1"_s,
                                 u"http://127.0.0.1.example/v1"_s, u"ftp://localhost/v1"_s, u"file:///tmp/secret"_s,
                                 u"a.example/v1"_s, u"secret"_s, u"https://"_s, u"https:///v1"_s,
                                 u"https://user:secret@a.example/v1"_s, u"https://a.example/v1?secret=1"_s,
                                 u"https://a.example/v1#secret"_s, u"https://a example/v1"_s, u"http://[::2]/v1"_s}) {
        try {
            const QString result = openAIBase(value);
            ADD_FAILURE() << value.toStdString() << " gave " << result.toStdString();
        } catch (const AppError &error) {
            EXPECT_EQ(error.kind(), AppError::Kind::apiRequestFailed);
            EXPECT_TRUE(error.message().startsWith(u"OPENAI_BASE_URL "_s));
            EXPECT_FALSE(error.message().contains(u"secret"_s));
        }
    }
}

} // namespace

} // namespace orvesa

// The agent's own session code after a mail session: it loads the export
// library by name and calls it with the session's answers.
#include <filesystem>

#include "agent/agentlog.h"
#include "agent/application.h"
#include "agent/session.h"
#include "agent/settings.h"
#include "export_world.h"

namespace umbervane_test {
namespace {

namespace fs = std::filesystem;

// The session's export steps, without a mail session before them.
class ExportingSession : public AgentSession {
public:
    ~ExportingSession() override {
        if (m_export) FreeLibrary(m_export);
    }
    void Answered(DWORD id) { m_answered.Add(id); }
    void Export() {
        LoadTextExport();
        LoadXmlExport();
        ExportTxt();
        ExportXml();
    }
};

class AgentSessionExport : public ExportWorld {};

TEST_F(AgentSessionExport, AfterASessionTheStatementsAreWrittenByTheLibraryItLoads) {
    Query(101, 3, 1, {{"Date", "10.03.2026"}},
          {"DocDate=10.03.2026", "Num=12", "Db=100.50", "KorName=Ромашка", "DB=100.50", "MyBankMFO=795"});
    fs::create_directories(inst.dir().native("txt"));
    fs::create_directories(inst.dir().native("xml"));
    fs::create_directories(inst.dir().native("logs"));
    CAgentApp app;
    AgentSettings settings;
    settings.TxtEnable = 1;
    settings.TxtPath = inst.path("txt");
    settings.XmlEnable = 1;
    settings.XmlPath = inst.path("xml") + "/";
    settings.LogPath = inst.path("logs");
    app.SetSettings(settings);
    SetAgentLogSettings(settings); // the agent's lines go to the installation's folder
    {
        ExportingSession session;
        session.Answered(101);
        session.Export();
    }
    EXPECT_TRUE(Exists("txt/BY71DEMO30120012345678900933_100326.v2"));
    EXPECT_TRUE(Exists("xml/BY71DEMO30120012345678900933_100326.xml"));
}

} // namespace
} // namespace umbervane_test

// CCommandLineInfo over the command line as AfxWinMain received it: MFC's
// standard meanings, flags in either case, and a leading '/' always a path.
#include <cctype>

#include "tests/mfc/test_classes.h"

namespace {

// Runs a table of command lines through the application's parser and checks what comes out.
// CommandLineTest hands a row's arguments to SetCommandLine, lets ParseCommandLine fill a
// CCommandLineInfo, and compares its fields with the rest of the row. The defaulted members let a
// row stop early, but values are matched by position, so a row that sets a later flag must spell
// out the strings before it.
struct Row {
    std::vector<std::string> args;
    int command;
    std::string file;
    std::string printer = "";
    std::string driver = "";
    std::string port = "";
    bool embedded = false;
    bool automated = false;
};

using Cmd = CCommandLineInfo;

class CommandLineTest : public FrameworkTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CommandLineTest, Parses) {
    const Row& row = GetParam();
    // The fixture puts argv[0] in front, so an empty row is a bare start. This must precede
    // ParseCommandLine, which is passed no arguments and works from what was set here.
    SetCommandLine(row.args);
    CCommandLineInfo info;
    app().ParseCommandLine(info);
    EXPECT_EQ(static_cast<int>(info.m_nShellCommand), row.command);
    EXPECT_STREQ(info.m_strFileName, row.file.c_str());
    EXPECT_STREQ(info.m_strPrinterName, row.printer.c_str());
    EXPECT_STREQ(info.m_strDriverName, row.driver.c_str());
    EXPECT_STREQ(info.m_strPortName, row.port.c_str());
    EXPECT_EQ(info.m_bRunEmbedded != FALSE, row.embedded);
    EXPECT_EQ(info.m_bRunAutomated != FALSE, row.automated);
    // The splash is derived, not stored in the row: embedding and automation turn it off, while
    // "-dde" or "-unregister" still expect it on.
    EXPECT_EQ(info.m_bShowSplash != FALSE, !row.embedded && !row.automated);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(Row{{}, Cmd::FileNew, ""}, Row{{"notes.emb"}, Cmd::FileOpen, "notes.emb"},
                      Row{{"/home/u/notes.emb"}, Cmd::FileOpen, "/home/u/notes.emb"},
                      // "/p" is a path here, not the print flag.
                      Row{{"/p", "x.emb"}, Cmd::FileOpen, "/p"},
                      Row{{"a.emb", "b.emb"}, Cmd::FileOpen, "a.emb"},
                      Row{{"-p", "a.emb"}, Cmd::FilePrint, "a.emb"},
                      Row{{"-P", "a.emb"}, Cmd::FilePrint, "a.emb"},
                      Row{{"-pt", "a.emb", "Printer", "Driver", "Port"},
                          Cmd::FilePrintTo,
                          "a.emb",
                          "Printer",
                          "Driver",
                          "Port"},
                      Row{{"-PT", "a.emb", "Printer"}, Cmd::FilePrintTo, "a.emb", "Printer"},
                      Row{{"-dde"}, Cmd::FileDDE, ""}, Row{{"-DDE"}, Cmd::FileDDE, ""},
                      Row{{"-embedding"}, Cmd::FileNothing, "", "", "", "", true},
                      Row{{"-Automation"}, Cmd::FileNothing, "", "", "", "", false, true},
                      Row{{"-unregister"}, Cmd::AppUnregister, ""},
                      Row{{"-UnRegServer"}, Cmd::AppUnregister, ""},
                      Row{{"-regserver"}, Cmd::AppRegister, ""},
                      // Flags the framework does not know are passed over.
                      Row{{"-x", "a.emb"}, Cmd::FileOpen, "a.emb"}, Row{{"-"}, Cmd::FileNew, ""}),
    // The command line as the case's name: "-pt a.emb" is Dashpt_a_emb.
    [](const auto& info) {
        std::string name;
        for (const std::string& arg : info.param.args) {
            if (!name.empty()) name += '_';
            for (char c : arg) {
                // Test names may hold only letters, digits and underscores and must differ.
                // Spelling out the two signs keeps "/p" (Slashp) apart from "-p" (Dashp).
                if (c == '-')
                    name += "Dash";
                else if (c == '/')
                    name += "Slash";
                else
                    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
        }
        // An empty name is not allowed, so the row without arguments needs one of its own.
        return name.empty() ? std::string("NoArguments") : name;
    });

TEST_F(FrameworkTest, TheCommandLineReachesTheApplication) {
    // The blank inside the second argument comes back unquoted, so the joined string no longer
    // shows where an argument ends.
    SetCommandLine({"-p", "a b.emb"});
    EXPECT_STREQ(app().m_lpCmdLine, "-p a b.emb");
    EXPECT_STREQ(app().m_pszExeName, "embrel");
}

}  // namespace

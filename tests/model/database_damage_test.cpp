// Damaged databases: cut after every line, or a hostile token on every line.
// Whatever the damage, the read ends in one of three states, with few messages.

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "database_fixture.h"

namespace {
enum class Outcome { Good, Corrupted, Ended };

const char* Separator_Keywords[] = {"====", "----", "****"};

bool Is_Separator(const std::string& line) {
    for (const char* k : Separator_Keywords)
        if (line.rfind(k, 0) == 0) return true;
    return false;
}
}  // namespace

class Damaged_Database : public Database_Test {
protected:
    Outcome Read_Damaged(const std::string& text) {
        host.Clear();
        captions.clear();
        Install_Previous();
        bool went_on = Read(text);
        EXPECT_LE(host.Messages.size(), 2u);
        if (!went_on) {
            EXPECT_TRUE(host.Ended);
            EXPECT_TRUE(Previous_Kept());
            EXPECT_TRUE(captions.empty());
            return Outcome::Ended;
        }
        EXPECT_EQ(captions.size(), 1u);
        if (!host.Messages.empty() && host.Messages.back().Text == "Material DataBase is corrupted") {
            EXPECT_TRUE(Empty_Database());
            EXPECT_EQ(captions.back(), "TAVO_VUX_KELMORIN  (No material database connected.)");
            return Outcome::Corrupted;
        }
        EXPECT_GE(database.Num_Materials, 1);
        EXPECT_EQ(database.Material_Colors.Count(), database.Num_Materials);
        return Outcome::Good;
    }

    void Check_File(const std::filesystem::path& path) {
        std::vector<std::string> lines = Read_Text_Lines(path);
        for (size_t cut = 0; cut < lines.size(); ++cut) {
            SCOPED_TRACE("cut after line " + std::to_string(cut));
            std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<long>(cut));
            Outcome outcome = Read_Damaged(Join(kept));
            // Only the last separator may be missing from a good read.
            if (outcome == Outcome::Good) {
                EXPECT_TRUE(cut + 1 == lines.size() && Is_Separator(lines.back()));
            }
        }
        const std::string junk[] = {"", "-1", "32767", "1E308", "nan", "\"", "\xff\xfe\x80 \xc3"};
        for (size_t line = 0; line < lines.size(); ++line) {
            for (const std::string& token : junk) {
                SCOPED_TRACE("line " + std::to_string(line + 1) + " = " + token);
                std::vector<std::string> changed = lines;
                changed[line] = token;
                Read_Damaged(Join(changed));
            }
        }
    }
};

TEST_F(Damaged_Database, CaseDatabase) { Check_File(Test_Data("wall_on_slab.txt")); }

TEST_F(Damaged_Database, DefaultDatabase) {
    Check_File(std::filesystem::path(SOURCE_DIR) / "data/program/QIMdefault.txt");
}

TEST_F(Damaged_Database, HugeCountsAreRefusedBeforeAnythingIsSized) {
    const std::string hygral_head =
        "1\nWet\n2400\nNO T\nHYGR\n0.5 1\n350\n0\n1\n1\n20\n1\n0.8\n0.001\n0.05\n0.05\n0.1\n0\n0\n";
    struct Case {
        std::string name, text;
    };
    std::vector<Case> cases = {
        {"sorption table beyond the file", hygral_head + "3\n0\n0.5\n1\n3\n0\n20\n40\n32767\n"},
        {"sorption axis without points", hygral_head + "0\n1\n20\n1\n1\n5\n"},
        {"damage table beyond the file",
         "1\nWet\n2400\nNO T\nHYGR\n0.5\n350\n0\n1\n1\n20\n1\n0.8 1\n0.001\n0.05\n0.05\n0.1\n0\n0\n30000\n"},
        {"adiabatic curve beyond the file", "1\nHot\n2400\nTHER\n2500\n2\nPIWI 32767\n0 0\n"},
        {"count beyond two bytes", "1\nHot\n2400\nTHER\n2500\n2\nPIWI 40000\n"},
        {"latent peaks beyond a line", "1\nHot\n2400\nTHER\n2500 20 1 2\n2\nNO H\n"},
        {"value beyond single precision", "1\nHot\n2400\nTHER\n1E39\n2\nNO H\n"},
        {"materials beyond the file", "32767\nHot\n2400\nNO T\nNO H\nNO M\n=====\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read_Damaged(c.text), Outcome::Corrupted);
    }
}

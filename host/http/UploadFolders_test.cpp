/*
 * Checks folder matching, the document extensions and the cached folder list through the public
 * methods, with a scripted source in place of the site's settings.
 */
#include "host/http/UploadFolders.h"

#include <gtest/gtest.h>

using qw::http::UploadFolders;

TEST(UploadFolders, AFolderHoldsItselfAndWhatLiesBelowItInAnyCase) {
  // The spellings cover a trailing slash, backslashes without a leading slash, and the root as "/"
  // and "", which must hold nothing: otherwise "/index.html" would match.
  const std::vector<std::string> folders{"/UpFiles", "/sub/Article/UpFiles/", "Files\\Pic", "/", ""};
  const struct {
    const char* path;
    bool held;
  } cases[] = {{"/UpFiles/a.html", true},         {"/upfiles/2026/A.SVG", true},     {"/UpFiles", true},
               {"/UpFilesX/a.html", false},       {"/Up/a.html", false},             {"/SUB/article/upfiles/x", true},
               {"/sub/Article/x.html", false},    {"/Files/Pic/a.html", true},       {"/index.html", false},
               {"/News/UpFiles/a.html", false}};
  for (const auto& c : cases) EXPECT_EQ(UploadFolders::within(c.path, folders), c.held) << c.path;
  EXPECT_FALSE(UploadFolders::within("/UpFiles/a.html", {}));
}

TEST(UploadFolders, DocumentsAreTheTypesABrowserRendersAsPages) {
  for (const char* name : {"a.html", "a.HTM", "a.shtml", "a.shtm", "a.asp", "a.xhtml", "a.xht", "a.svg", "a.SVGZ",
                           "a.xml", "a.xsl", "a.xslt", "a.mht", "a.mhtml"})
    EXPECT_TRUE(UploadFolders::rendersAsDocument(name)) << name;
  // The last two show that only the final extension counts: "html" has none and "a.html.bak" has
  // ".bak".
  for (const char* name : {"a.jpg", "a.gif", "a.png", "a.txt", "a.zip", "a.pdf", "a.css", "a.js", "html", "a.html.bak"})
    EXPECT_FALSE(UploadFolders::rendersAsDocument(name)) << name;
}

// A source that cannot answer leaves the folders it gave last in force.
TEST(UploadFolders, ASourceThatCannotAnswerKeepsTheLastFolders) {
  std::vector<std::optional<std::vector<std::string>>> answers{
      std::vector<std::string>{"/UpFiles"}, std::nullopt, std::vector<std::string>{"/Other"}};
  size_t asked = 0;
  // A keep time of zero makes each holds() ask the source again. The index stops at the last
  // answer, so the calls get "/UpFiles", no answer, "/Other" and "/Other".
  UploadFolders folders([&] { return answers[std::min(asked++, answers.size() - 1)]; }, std::chrono::seconds(0));
  EXPECT_TRUE(folders.holds("/UpFiles/a.html"));
  EXPECT_TRUE(folders.holds("/UpFiles/a.html")) << "no answer: the last one";
  EXPECT_FALSE(folders.holds("/UpFiles/a.html"));
  EXPECT_TRUE(folders.holds("/Other/a.html"));
  // The call that got no answer counts as well.
  EXPECT_EQ(asked, 4u);
  EXPECT_FALSE(UploadFolders().holds("/UpFiles/a.html")) << "no source";
}

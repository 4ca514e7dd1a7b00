#!/usr/bin/env python3
"""Writes the templates a new installation starts with: one default template
of every type 0 to 8 (types 1 to 3 for each of the three channels), each as
a file in site/Templates/ (code page 936, as the template pages write them)
and as a row of QW_Template whose TemplateContent is the file's text (the
row's stand-by copy). The first nine rows are in
schema/site/<engine>/020_templates.sql; the picture and download channels'
six in 095_channel_templates.sql, each added only where the database has no
template of its type and channel.

Template keys start at 100: the page generator reads the keys 0, 4, 5, 7 and
8 as "the default of that type", so no stored template may have them.

The file text is the form the template save writes: "<html>", CR LF, the
document's inner HTML, CR LF, "</html>".

Usage: scripts/default_templates.py  (run from anywhere; writes into the repository)
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIRST_KEY = 100

STYLE = ("<style type=\"text/css\">\n"
         "body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, \"WenQuanYi Zen Hei\", sans-serif; color: #222 }\n"
         "a { color: #1f4e8c; text-decoration: none }\n"
         ".Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }\n"
         ".Head h1 { margin: 0; font-size: 20px }\n"
         ".Main { padding: 10px 0; min-height: 400px }\n"
         ".Main h2 { font-size: 16px; text-align: center }\n"
         ".Info { color: #777; text-align: center }\n"
         ".Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }\n"
         "</style>")


def head(title):
    return ("<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
            "<title>" + title + "</title>\n" + STYLE + "\n</head>")


# The site's own labels (expanded on every page but the announcement page).
SITE_HEAD = ("<div class=\"Head\"><h1>{$GetSiteName}</h1>\n"
             "<a href=\"{$GetSiteUrl}\">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}\n"
             "<div>{$GetShortSearch}</div></div>")
SITE_FOOT = "<div class=\"Foot\">{$GetCopyRight} 站长：{$GetWebmaster}</div>"


def page(title, main):
    return head(title) + "\n<body>\n" + SITE_HEAD + "\n<div class=\"Main\">\n" + main + "\n</div>\n" + SITE_FOOT + "\n</body>"


# (type, channel, name, file, inner HTML)
TEMPLATES = [
    (0, 0, "网站首页默认模板", "Index.htm",
     page("{$GetSiteTitle}", "<h2>最新文章</h2>\n"
          "{$GetArticleList(0,1,1,_blank,0,10,22,40,ID Desc,1,0,0,·,0,,,1,right,,)}")),
    (1, 1, "文章频道首页默认模板", "ArticleChannel.htm",
     page("{$GetSiteTitle}", "{$GetArticleNavigation(1,0,0,·,,6,_self,)}\n<h2>最新文章</h2>\n"
          "{$GetArticleList(0,1,1,_blank,0,20,22,40,ID Desc,1,0,0,·,0,,,1,right,,)}")),
    (2, 1, "文章栏目默认模板", "ArticleFolder.htm",
     page("{$GetSiteTitle}", "{$GetLastArticleList(20,22,0,_blank,40,ID Desc,1,0,0,·,,1,right,,)}")),
    (3, 1, "文章内容页默认模板", "ArticleContent.htm",
     page("{$GetArticleTitle}",
          "<h2>{$GetArticleTitle}</h2>\n"
          "<div class=\"Info\">作者：{$GetArticleAuthor} 来源：{$GetArticleOrigin} 时间：{$GetArticleDate} "
          "点击：{$GetArticleHits}</div>\n"
          "<div>{$GetArticleContent}</div>\n"
          "<div>{$GetPrevArticle}<br>{$GetNextArticle}</div>")),
    (4, 0, "专题首页默认模板", "TopicIndex.htm",
     # One box per top folder with its topics: the topics-of-one-folder label
     # needs a folder's ID and lists nothing for "0".
     page("{$GetSiteTitle}", "<h2>专题</h2>\n{$GetCirChannelSpecialList(2,,0,#e8eef5,20,22,40,_self,0,·,0,,,1,right,,)}")),
    (5, 0, "频道专题汇总默认模板", "ChannelTopics.htm",
     page("{$GetSiteTitle}", "<h2>专题汇总</h2>\n{$GetLastChannelSpecialList(20,_blank,40,22,0,·,,1,right,,)}")),
    (6, 0, "专题页默认模板", "Topic.htm",
     page("{$GetSiteTitle}", "{$GetLastSpecialArticle(20,22,0,_blank,40,ID Desc,0,·,,1,right,,)}")),
    # The announcement page fills only the announcement's own labels.
    (7, 0, "公告内容页默认模板", "Announce.htm",
     head("{$GetAnnounceTitle}") + "\n<body>\n<div class=\"Main\">\n<h2>{$GetAnnounceTitle}</h2>\n"
     "<div class=\"Info\">{$GetAnnounceAuthor} {$GetAnnounceDate}</div>\n"
     "<div>{$GetAnnounceContent}</div>\n</div>\n</body>"),
    (8, 0, "友情链接页默认模板", "FriendLink.htm",
     page("{$GetSiteTitle}", "<div>{$GetLinkCommonInfo}</div>\n<div>{$GetClassLink}</div>\n"
          "<div>{$GetLinkDetail}</div>")),
]


# The picture and download channels' home, folder and content pages.
CHANNEL_TEMPLATES = [
    (1, 2, "图片频道首页默认模板", "PictureChannel.htm",
     page("{$GetSiteTitle}", "<h2>最新图片</h2>\n"
          "{$GetPictureList(0,true,130,90,_blank,0,1,50,20,12,ID Desc,0,,4,,0,·,,1,right)}")),
    (2, 2, "图片栏目默认模板", "PictureFolder.htm",
     page("{$GetSiteTitle}", "{$GetLastPictureList(12,true,130,90,_blank,1,50,20,ID Desc,4,,0,·,,1,right)}")),
    (3, 2, "图片内容页默认模板", "PictureContent.htm",
     page("{$GetPictureTitle}",
          "<h2>{$GetPictureTitle}</h2>\n"
          "<div class=\"Info\">作者：{$GetPictureAuthor} 来源：{$GetPictureOrigin} 时间：{$GetPictureDate} "
          "点击：{$GetPictureHits}</div>\n"
          "<div style=\"text-align: center\">{$GetPictureByPage}</div>\n"
          "<div>{$GetPictureIntro}</div>\n"
          "<div>{$GetPrevPicture}<br>{$GetNextPicture}</div>")),
    (1, 3, "下载频道首页默认模板", "DownChannel.htm",
     page("{$GetSiteTitle}", "<h2>最新下载</h2>\n"
          "{$GetDownLoadList(0,true,1,_blank,0,20,22,40,ID Desc,1,1,0,·,0,,,1,right,,)}")),
    (2, 3, "下载栏目默认模板", "DownFolder.htm",
     page("{$GetSiteTitle}", "{$GetLastDownLoadList(20,22,0,_blank,40,ID Desc,1,1,0,·,,1,right,,)}")),
    (3, 3, "下载内容页默认模板", "DownContent.htm",
     page("{$GetDownTitle}",
          "<h2>{$GetDownTitle}</h2>\n"
          "<div class=\"Info\">大小：{$GetDownSize} 类别：{$GetDownType} 语言：{$GetDownLanguage} "
          "授权：{$GetDownPower} 平台：{$GetDownSystem} 等级：{$GetDownStar}</div>\n"
          "<div class=\"Info\">作者：{$GetDownAuthor} 时间：{$GetDownDate} 下载：{$GetDownHits}</div>\n"
          "<div>{$GetDownPhoto}</div>\n"
          "<div>{$GetDownIntro}</div>\n"
          "<div>下载地址：{$GetDownAddress}</div>\n"
          "<div>{$GetPrevDown}<br>{$GetNextDown}</div>")),
]


def file_text(inner):
    return "<html>\r\n" + inner.replace("\n", "\r\n") + "\r\n</html>"


def sql_text(text, crlf):
    """A text as an SQL expression: one quoted piece per line, joined by the
    engine's CR LF, so that no line of the schema file ends with ";"."""
    lines = text.split("\r\n")
    return (" || " + crlf + " ||\n  ").join("'" + line.replace("'", "''") + "'" for line in lines)


def sql(engine):
    crlf = "char(13, 10)" if engine == "sqlite" else "chr(13) || chr(10)"
    out = ["-- The default template of every type 0 to 8 (types 1 to 3 for the article channel), each",
           "-- with its file in the template folder; written by scripts/default_templates.py.",
           "-- Template keys start at %d: the generator reads 0, 4, 5, 7 and 8 as \"the default of" % FIRST_KEY,
           "-- that type\", so no stored template may have them as its own key."]
    for i, (ttype, channel, name, fname, inner) in enumerate(TEMPLATES):
        out.append("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
                   "TemplateFileName, FsoFileName, TemplateContent)")
        out.append("VALUES (%d, '%s', %d, %d, 1, '/Templates/%s', '0',\n  %s);"
                   % (FIRST_KEY + i, name, ttype, channel, fname, sql_text(file_text(inner), crlf)))
    if engine == "postgresql":
        out.append("ALTER TABLE QW_Template ALTER COLUMN TemplateID RESTART WITH %d;" % (FIRST_KEY + len(TEMPLATES)))
    else:
        out.append("-- AUTOINCREMENT continues after the largest key given above.")
    return "\n".join(out) + "\n"


def channel_sql(engine):
    crlf = "char(13, 10)" if engine == "sqlite" else "chr(13) || chr(10)"
    out = ["-- The default home, folder and content templates of the picture and download",
           "-- channels, each with its file in the template folder; written by",
           "-- scripts/default_templates.py. A database that has a template of a type and",
           "-- channel already keeps its own."]
    for ttype, channel, name, fname, inner in CHANNEL_TEMPLATES:
        out.append("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
                   "FsoFileName, TemplateContent)")
        out.append("SELECT '%s', %d, %d, 1, '/Templates/%s', '0',\n  %s\n"
                   "WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = %d AND ChannelID = %d);"
                   % (name, ttype, channel, fname, sql_text(file_text(inner), crlf), ttype, channel))
    return "\n".join(out) + "\n"


def main():
    for _, _, _, fname, inner in TEMPLATES + CHANNEL_TEMPLATES:
        with open(os.path.join(ROOT, "site", "Templates", fname), "wb") as f:
            f.write(file_text(inner).encode("gb18030"))
    for engine in ("sqlite", "postgresql"):
        with open(os.path.join(ROOT, "schema", "site", engine, "020_templates.sql"), "w", encoding="utf-8") as f:
            f.write(sql(engine))
        with open(os.path.join(ROOT, "schema", "site", engine, "095_channel_templates.sql"), "w", encoding="utf-8") as f:
            f.write(channel_sql(engine))


if __name__ == "__main__":
    main()

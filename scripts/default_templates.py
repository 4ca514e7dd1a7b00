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

The file text is the document type line, then the form the template save
writes: "<html>", CR LF, the document's inner HTML, CR LF, "</html>". The
pages are plain HTML with the site's one style sheet, Skin/Style.css; the
labels are those the generator implements, so a new site shows what the
system does before its editor writes a label.

A database that applied these files keeps its rows, and an upgrade never
writes over a template file a site has: a site installed with older
defaults keeps them.

Usage: scripts/default_templates.py  (run from anywhere; writes into the repository)
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIRST_KEY = 100

# Every page links the site's one style sheet, Skin/Style.css, below the
# site address ({$GetSiteUrl} carries the installation folder).
STYLE_LINK = "<link href=\"{$GetSiteUrl}Skin/Style.css\" rel=\"stylesheet\" type=\"text/css\">"


def head(title, style_link=STYLE_LINK):
    return ("<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
            "<title>" + title + "</title>\n" + style_link + "\n</head>")


# The site's frame around every page but the announcement page: the name,
# the search form, the navigation of the top folders of every channel, the
# topics and friend links, the breadcrumb, and the foot.
SITE_HEAD = ("<div class=\"Top\"><div class=\"Wrap\">\n"
             "<a class=\"Logo\" href=\"{$GetSiteUrl}\">{$GetSiteName}</a>\n"
             "<div class=\"Search\">{$GetShortSearch}</div>\n"
             "</div></div>\n"
             "<div class=\"Nav\"><div class=\"Wrap\">\n"
             "<a href=\"{$GetSiteUrl}\">首页</a>\n"
             "{$GetArticleNavigation(0,0,2,,,12,_self,)}\n"
             "{$GetSpecial}\n{$GetFriendLink}\n"
             "</div></div>\n"
             "<div class=\"Wrap\">\n"
             "<div class=\"Location\">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>")
SITE_FOOT = ("</div>\n"
             "<div class=\"Foot\"><div class=\"Wrap\">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>")


def page(title, main):
    return head(title) + "\n<body>\n" + SITE_HEAD + "\n" + main + "\n" + SITE_FOOT + "\n</body>"


def box(caption, body, css="Box"):
    return "<div class=\"" + css + "\">\n<h3>" + caption + "</h3>\n<div class=\"Body\">" + body + "</div>\n</div>"


def columns(wide, side):
    return ("<div class=\"Cols\">\n<div class=\"Wide\">\n" + "\n".join(wide) + "\n</div>\n"
            "<div class=\"Side\">\n" + "\n".join(side) + "\n</div>\n</div>")


# Lists that several pages show.
HOT_ARTICLES = box("热门文章", "{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}")
FOLDER_ARTICLES = box("本栏最新", "{$GetArticleList(-1,true,false,_self,0,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}")
SUB_FOLDERS = box("下级栏目", "{$GetArticleNavigation(%d,1,0,·,,1,_self,)}")


def comments():
    return box("网友评论", "{$GetShowComment}\n{$GetWriteComment}", "Box Comments")


# (type, channel, name, file, inner HTML)
TEMPLATES = [
    (0, 0, "网站首页默认模板", "Index.htm",
     page("{$GetSiteTitle}", columns(
         [box("图片文章", "{$GetPicArticleList(0,true,150,110,_self,true,0,1,0,24,4,ID Desc,4,)}"),
          box("最新文章", "{$GetArticleList(0,true,true,_self,0,14,24,50,ID Desc,1,true,0,·,0,,,11,right,,)}"),
          box("最新图片", "{$GetPictureList(0,true,130,95,_self,0,2,0,20,8,ID Desc,0,,4,,2,,,0,right)}"),
          box("最新下载", "{$GetDownLoadList(0,true,true,_self,0,10,24,50,ID Desc,1,1,0,·,0,,,11,right,,)}")],
         [box("网站公告", "{$GetAnnounceList(0,500,400,,,,1,1,5,30,0,0,0,·,)}"),
          box("站内搜索", "{$GetSearch}"),
          box("专题文章", "{$GetSpecialArticleList(0,false,_self,8,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}"
              "\n<div class=\"More\">{$GetSpecial}</div>"),
          HOT_ARTICLES])
         + "\n" + box("友情链接", "{$GetLinkList(0,2,2,88,31,12,16,6)}"))),
    (1, 1, "文章频道首页默认模板", "ArticleChannel.htm",
     page("{$GetSiteTitle}", columns(
         ["{$GetCirArticleList(2,,0,#e8eef5,false,_self,8,22,36,ID Desc,0,·,0,更多...,,0,right,,false)}",
          box("最新文章", "{$GetLastArticleList(20,24,true,_self,50,ID Desc,true,false,0,·,,11,right,,)}")],
         [SUB_FOLDERS % 1, HOT_ARTICLES]))),
    (2, 1, "文章栏目默认模板", "ArticleFolder.htm",
     page("{$GetSiteTitle}", columns(
         [box("文章列表", "{$GetLastArticleList(20,24,false,_self,50,ID Desc,true,false,0,·,,11,right,,)}")],
         [SUB_FOLDERS % 1, HOT_ARTICLES]))),
    (3, 1, "文章内容页默认模板", "ArticleContent.htm",
     page("{$GetArticleTitle}", columns(
         ["<div class=\"Item\">\n<h1>{$GetArticleTitle}</h1>\n"
          "<div class=\"SubTitle\">{$GetSubArticleTitle}</div>\n"
          "<div class=\"Info\">作者：{$GetArticleAuthor}　来源：{$GetArticleOrigin}　"
          "时间：{$GetArticleDate}　点击：{$GetArticleHits}</div>\n"
          "<div class=\"Content\">{$GetArticleContent}</div>\n"
          "<div class=\"Action\">{$GetArticleAction}</div>\n"
          "<div class=\"PrevNext\">上一篇：{$GetPrevArticle}<br>下一篇：{$GetNextArticle}</div>\n</div>",
          box("相关文章", "{$GetCorrelativeArticle(1,10,22,50,1,_self,0,·,,11,right,)}"),
          comments()],
         [FOLDER_ARTICLES, HOT_ARTICLES]))),
    (4, 0, "专题首页默认模板", "TopicIndex.htm",
     # One box per top folder with its topics: the topics-of-one-folder label
     # needs a folder's ID and lists nothing for "0".
     page("{$GetSiteTitle}", columns(
         ["{$GetCirChannelSpecialList(2,,0,#e8eef5,20,22,40,_self,0,·,0,,,1,right,,)}"],
         [box("专题文章", "{$GetSpecialArticleList(0,false,_self,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}"),
          HOT_ARTICLES]))),
    (5, 0, "频道专题汇总默认模板", "ChannelTopics.htm",
     page("{$GetSiteTitle}", columns(
         [box("专题汇总", "{$GetLastChannelSpecialList(20,_self,40,22,0,·,,1,right,,)}")],
         [box("专题文章", "{$GetSpecialArticleList(0,false,_self,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}"),
          HOT_ARTICLES]))),
    # A topic's page carries the topic's own name and introduction, which
    # its page builder fills.
    (6, 0, "专题页默认模板", "Topic.htm",
     page("{$GetSpecialName} - {$GetSiteTitle}", columns(
         ["<div class=\"Item\">\n<h1>{$GetSpecialName}</h1>\n"
          "<div class=\"Content\">{$GetSpecialNote}</div>\n</div>",
          box("专题图片", "{$GetSpecialPicArticleList(-1,150,110,_self,true,0,1,0,24,4,ID Desc,4,)}"),
          box("专题文章", "{$GetLastSpecialArticle(20,24,true,_self,50,ID Desc,0,·,,11,right,,)}")],
         [HOT_ARTICLES]))),
    # The announcement page fills only the announcement's own labels: its
    # style sheet is addressed from the page's own folder, the site's.
    (7, 0, "公告内容页默认模板", "Announce.htm",
     head("{$GetAnnounceTitle}", STYLE_LINK.replace("{$GetSiteUrl}", "")) + "\n<body>\n<div class=\"Wrap\">\n"
     "<div class=\"Item\">\n<h1>{$GetAnnounceTitle}</h1>\n"
     "<div class=\"Info\">发布人：{$GetAnnounceAuthor}　时间：{$GetAnnounceDate}</div>\n"
     "<div class=\"Content\">{$GetAnnounceContent}</div>\n"
     "<div class=\"Action\"><a href=\"javascript:window.close();\">关闭窗口</a></div>\n</div>\n</div>\n</body>"),
    (8, 0, "友情链接页默认模板", "FriendLink.htm",
     page("{$GetSiteTitle}", "<div class=\"Links\">\n<div>{$GetLinkCommonInfo}</div>\n<div>{$GetClassLink}</div>\n"
          "<div>{$GetLinkDetail}</div>\n</div>")),
]


# The picture and download channels' home, folder and content pages.
CHANNEL_TEMPLATES = [
    (1, 2, "图片频道首页默认模板", "PictureChannel.htm",
     page("{$GetSiteTitle}", columns(
         ["{$GetCirPictureList(120,90,_self,0,2,0,20,4,ID Desc,0,更多...,2,,2,,,0,right,2,,0,#e8eef5)}",
          box("最新图片", "{$GetLastPictureList(12,true,130,95,_self,2,0,20,ID Desc,4,,2,,,0,right)}")],
         [SUB_FOLDERS % 2]))),
    (2, 2, "图片栏目默认模板", "PictureFolder.htm",
     page("{$GetSiteTitle}", columns(
         [box("图片列表", "{$GetLastPictureList(12,true,130,95,_self,2,0,20,ID Desc,4,,2,,,0,right)}")],
         [SUB_FOLDERS % 2]))),
    (3, 2, "图片内容页默认模板", "PictureContent.htm",
     page("{$GetPictureTitle}", columns(
         ["<div class=\"Item\">\n<h1>{$GetPictureTitle}</h1>\n"
          "<div class=\"Info\">作者：{$GetPictureAuthor}　来源：{$GetPictureOrigin}　"
          "时间：{$GetPictureDate}　点击：{$GetPictureHits}</div>\n"
          "<div class=\"Picture\">{$GetPictureByPage}</div>\n"
          "<div class=\"Content\">{$GetPictureIntro}</div>\n"
          "<div class=\"PrevNext\">上一组：{$GetPrevPicture}<br>下一组：{$GetNextPicture}</div>\n</div>",
          box("相关图片", "{$GetCorrelativePicture(4,4,120,90,_self,2,0,20,,2,,,0,right)}"),
          comments()],
         [box("本栏图片", "{$GetPictureList(-1,true,120,90,_self,0,5,0,24,10,ID Desc,0,,1,,0,·,,11,right)}")]))),
    (1, 3, "下载频道首页默认模板", "DownChannel.htm",
     page("{$GetSiteTitle}", columns(
         ["{$GetCirDownLoadList(2,,0,#e8eef5,false,_self,8,22,36,ID Desc,0,·,0,更多...,,0,right,,)}",
          box("最新下载", "{$GetLastDownLoadList(20,24,true,_self,50,ID Desc,true,1,0,·,,11,right,,)}")],
         [SUB_FOLDERS % 3]))),
    (2, 3, "下载栏目默认模板", "DownFolder.htm",
     page("{$GetSiteTitle}", columns(
         [box("下载列表", "{$GetLastDownLoadList(20,24,false,_self,50,ID Desc,true,1,0,·,,11,right,,)}")],
         [SUB_FOLDERS % 3]))),
    (3, 3, "下载内容页默认模板", "DownContent.htm",
     page("{$GetDownTitle}", columns(
         ["<div class=\"Item\">\n<h1>{$GetDownTitle}</h1>\n"
          "<table class=\"Props\">\n"
          "<tr><th>软件大小</th><td>{$GetDownSize}</td><th>软件类别</th><td>{$GetDownType}</td></tr>\n"
          "<tr><th>软件语言</th><td>{$GetDownLanguage}</td><th>授权方式</th><td>{$GetDownPower}</td></tr>\n"
          "<tr><th>运行环境</th><td>{$GetDownSystem}</td><th>推荐等级</th><td>{$GetDownStar}</td></tr>\n"
          "<tr><th>作者</th><td>{$GetDownAuthor}</td><th>更新时间</th><td>{$GetDownDate}</td></tr>\n"
          "<tr><th>下载次数</th><td>{$GetDownHits}</td><th>相关链接</th><td>{$GetDownLink}</td></tr>\n"
          "</table>\n"
          "<div class=\"Picture\">{$GetDownPhoto}</div>\n"
          "<div class=\"Content\">{$GetDownIntro}</div>\n</div>",
          box("下载地址", "{$GetDownAddress}"),
          "<div class=\"PrevNext\">上一个：{$GetPrevDown}<br>下一个：{$GetNextDown}</div>",
          box("相关下载", "{$GetCorrelativeDownLoad(3,10,22,50,1,_self,0,·,,11,right,)}"),
          comments()],
         [box("本栏最新", "{$GetDownLoadList(-1,true,false,_self,0,10,22,30,ID Desc,1,1,0,·,0,,,0,right,,)}")]))),
]


def file_text(inner):
    return "<!DOCTYPE html>\r\n<html>\r\n" + inner.replace("\n", "\r\n") + "\r\n</html>"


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

/*
 * Deletes chosen entries of one list in a single statement and sends the browser back to that
 * list. The list is settled first, then its right is tested, and the keys are bound last.
 */
#include "cms/DictionaryDel.h"

#include <string>
#include <vector>

#include "cms/ListPaging.h"
#include "host/db/Connection.h"

namespace qw::cms {

std::string_view DictionaryDel::className() const {
  return list_.deletePage.substr(0, list_.deletePage.size() - 4);
}

void DictionaryDel::render() {
  const Dictionary* list = &list_;
  if (list_.kind != DictionaryKind::KeyWord) list = originListByPage(list_.channel, field("Url"));
  if (!list || !services().allowed(list->channel, list->right)) services().refuse(Services::Refusal::Back);

  std::vector<Variant> params{Variant(list->channel)};
  std::string marks;
  const std::string ids = request().QueryString("ID").text();
  // An ID of 3,7 gives the keys 3 and 7 and the marks ?, ?; an empty ID still gives one key, so IN
  // is never left without a mark.
  for (size_t at = 0; at <= ids.size();) {
    size_t comma = std::min(ids.find(',', at), ids.size());
    params.emplace_back(ids.substr(at, comma - at));
    marks += marks.empty() ? "?" : ", ?";
    at = comma + 1;
  }
  if (list->kind == DictionaryKind::KeyWord) {
    db().execute("DELETE FROM QW_KeyWords WHERE ChannelID = ? AND ID IN (" + marks + ")", params);
  } else {
    // Parameters bind by position, and OriginType stands second.
    params.insert(params.begin() + 1, Variant(list->originType));
    db().execute("DELETE FROM QW_Origin WHERE ChannelID = ? AND OriginType = ? AND ID IN (" + marks + ")", params);
  }
  response().Redirect(std::string(list->listPage) + "?Page=" + std::to_string(requestedPage(field("Page"))));
}

}  // namespace qw::cms

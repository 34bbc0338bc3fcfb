#pragma once
// An order record as 1030 sends it (order VL0042 with two trace steps), in
// the state given; tests change the keys they look at.
#include "platform/Json.h"

#include <string>

namespace liststest {

inline Json sampleOrder(const std::string& status) {
  Json o = Json::parse(R"({"orderId":"VL0042","providerName":"顺丰速运","postname":"张小明",
    "postprovince":"广东省","postmunicipal":"深圳市","postcounty":"南山区","postdetail":"科技园",
    "acceptancename":"李华","acceptancemobileNo":"13912345678","acceptanceprovince":"上海市",
    "acceptancemunicipal":"上海市","acceptancecounty":"浦东新区","acceptancedetail":"世纪大道100号",
    "goodType":"文件","goodWeight":"1kg以内","isVL":"1","remarks":"轻放","expressNum":"",
    "createDate":"2024-12-01 09:12:40","amount":"12.00","checkCode":"628431","payCode":"Q1","isUse":"2",
    "list":[{"state":"已揽件","time":"10:00"},{"state":"已下单","time":"09:00"}]})");
  o["status"] = status;
  return o;
}

}  // namespace liststest

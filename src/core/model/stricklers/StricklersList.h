#pragma once

#include "core/model/stricklers/Stricklers.h"
#include "core/model/tools/TaveloModelList.h"

// The study's Strickler coefficients. The file keeps no position, so the
// entries come back in id order.
class StricklersList : public TaveloModelList<StricklersList, Stricklers> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    // Also publishes the list as `data.stricklers`.
    static std::shared_ptr<StricklersList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::vector<Element>& stricklers() const { return lst(); }
    Element new_(int index) override;
    // The entry with that id, or none.
    Element by_id(qint64 id) const;
    // The first entry whose displayed name or text form is `text`, or none.
    Element find(const QString& text) const;

protected:
    // By displayed name, as text: "K10" sorts before "K2".
    Less default_less() const override;
};
